#pragma once
// The group's person is the record PersonCard uses too, kept once in the
// people layer.
#include "people/Person.h"
