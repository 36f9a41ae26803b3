// Person's members are built with the people layer; this module only names
// the class for the group's sources.
#include "PERSON.h"
