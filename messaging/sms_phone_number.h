// Numbers as the message boxes look them up in the phonebook.
#pragma once

#include <string>
#include <string_view>

namespace messaging {

// The first number of a ";"-separated recipient text: what stands before the first ";", or the
// whole text.
std::string procMultiPhoneNumber(std::string_view text);

// "86…" and "0086…" become "+86…"; any other number is returned unchanged.
std::string procPhoneZoneCode(std::string_view number);

}  // namespace messaging
