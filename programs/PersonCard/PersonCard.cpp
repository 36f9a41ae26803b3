// PersonCard: one person built from sample values, one by default, one typed in.
#include "PERSON1.h"

int main() { return Main(); }
