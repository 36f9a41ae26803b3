#pragma once
// A fixed number of persons on the heap, reached by an index checked against
// the size.
#include <cstdint>
#include <iostream>

#include "PERSON.h"

class Group {
public:
    // Holds n default persons; n must be greater than 0.
    explicit Group(int16_t n);
    ~Group();
    Group(const Group&) = delete;
    Group& operator=(const Group&) = delete;

    // Stores a copy of person at index i.
    void PutPerson(int16_t i, Person person);
    Person& GetPerson(int16_t i);
    // Whether the person at i is a woman; i is not checked.
    bool CheckPerson(int16_t i) const;
    // Prints every person in index order.
    void Print(std::ostream& out = std::cout) const;
    int16_t Size() const { return size; }

private:
    Person* Persons;
    int16_t size;
};
