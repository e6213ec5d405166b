// The extra amount per month as a person types it, read the same way wherever it is
// typed: the acceleration dialog, Compare Methods, the export dialog and owezap-cli.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace owezap {

// Empty or blank is 0. Otherwise a number with nothing but blanks around it, from 0
// to the largest kept number, in whole cents: "50.005" and "1e-3" are refused rather
// than rounded, so the amount that is computed with is the one the program then
// shows and keeps ("%.2f" writes it back exactly). "12abc", "-5" and "1,500" are
// none either.
std::optional<double> readAccelerationAmount(std::string_view text);

// "The extra amount per month must be dollars and cents from 0 to 9999999999999.99,
// such as 100.00, not "12abc"."
std::string accelerationAmountRefusal(std::string_view text);

}
