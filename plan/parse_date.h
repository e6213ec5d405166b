// Reads a typed due date: "25/12/1992" (day first) or "January 5, 1992" (a month
// name, of which the first three letters count). What cannot be read is today.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "calendar/date.h"

namespace owezap {

Date parseDate(std::string_view text);
// The same reading; none when the text cannot be read.
std::optional<Date> readTypedDate(std::string_view text);
// The message for a date that cannot be read, with the forms that can.
std::string unreadableDateMessage(std::string_view text);

}
