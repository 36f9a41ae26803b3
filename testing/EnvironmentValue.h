#pragma once
// An environment variable set (or unset) while the object lives, and given
// back its old value (or none) when it goes.
#include <optional>
#include <string>

class EnvironmentValue {
public:
    // A null value unsets the variable.
    EnvironmentValue(const char* name, const char* value);
    EnvironmentValue(const char* name, const std::string& value) : EnvironmentValue(name, value.c_str()) {}
    ~EnvironmentValue();
    EnvironmentValue(const EnvironmentValue&) = delete;
    EnvironmentValue& operator=(const EnvironmentValue&) = delete;

private:
    std::string name_;
    std::optional<std::string> old_;
};
