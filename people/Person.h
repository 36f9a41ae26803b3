#pragma once
// The console programs' record of one person: number, name, sex and age.
#include <cstdint>
#include <iostream>

class Person {
public:
    // Room for 79 characters and the terminating zero.
    static constexpr int nameSize = 80;
    static constexpr int nameLength = nameSize - 1;

    Person() : number(0), name{}, pol(0), age(0.0) {}
    // Name is cut to its first nameLength characters when it is longer.
    Person(int16_t Number, const unsigned char* Name, uint8_t Pol, float Age);

    // Asks on the console for the four fields, each prompt a line of its own.
    void Input();
    // Writes the four fields, a line each.
    void Print(std::ostream& out = std::cout) const;
    // 0 for a woman, anything else for a man.
    uint8_t getPol() const { return pol; }

private:
    int16_t number;
    unsigned char name[nameSize];
    uint8_t pol;
    double age;
};
