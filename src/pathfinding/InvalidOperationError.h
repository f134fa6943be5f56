#pragma once
#include <stdexcept>

// An operation called in a state that does not allow it (such as taking from an empty heap).
class InvalidOperationError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};
