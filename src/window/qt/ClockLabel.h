#pragma once

#include <QLabel>

namespace orvanne {

// The clock label. Its text changes every second, and a QLabel without an accessible name
// tells assistive technology on every change that its name changed. This one carries the
// fixed name "Clock", which keeps it quiet, and hands out the date and time it shows as
// its description and value, read only when asked.
class ClockLabel final : public QLabel {
    Q_OBJECT
public:
    explicit ClockLabel(QWidget* parent = nullptr);
};

}  // namespace orvanne
