// PersonGroup: five persons kept in a group, all of them listed, then the women.
#include "MAIN.h"

int main() { return Main(); }
