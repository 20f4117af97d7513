// What the program hands to the desktop's handlers: web and mail links only.
#pragma once

#include <QString>

// Only http and https addresses with a host and mailto links with an
// address are opened; every other target (files, scripts, relative paths)
// is refused.
bool isAllowedLink(const QString &target);
