#pragma once

#include <QString>

#include <string>

namespace orvanne {

// The logic's UTF-8 texts as Qt's.
inline QString Q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace orvanne
