#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QString>

namespace orvanne {

// Decodes the XPM pictures built into the program, which Qt's general XPM reader handles at
// many times the cost: one character per pixel, a colour table of "#RRGGBB" and "None", and
// no escapes inside the quoted rows. Anything else, or a picture cut short, gives a null
// image; the data is never read past its end. The image is ARGB32 premultiplied, the format a
// pixmap is drawn from without a conversion.
QImage DecodeXpm(QByteArrayView data);

// The same for the resource or file at `path` (":/hearts/1.xpm"); a null image when it is
// missing.
QImage LoadXpm(const QString& path);

}  // namespace orvanne
