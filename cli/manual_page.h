#pragma once

#include <string>
#include <string_view>

// The manual page: its SYNOPSIS and OPTIONS made from the option table, put
// where the template says {{SYNOPSIS}} and {{OPTIONS}}.
std::string manualPage(std::string_view pageTemplate);
