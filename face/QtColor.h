#pragma once
// The core's colours as Qt draws them.

#include <QColor>

#include "engine/GlobalVariables.h"

inline QColor ToQColor(const Rgb& c) { return QColor(c.r, c.g, c.b); }
