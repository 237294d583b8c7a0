#pragma once

#include <QIcon>
#include <QObject>
#include <QString>

#include <array>
#include <optional>
#include <string_view>

namespace orvanne {

// The image list of heart pictures, numbered 1 to 10; picture 10 also answers to the key "X".
// The pictures are built into the program as XPM data and each is decoded the first time
// it is asked for, then kept; a picture that is missing comes back as a null icon. Shown at
// twice their size, on a screen at 200 % or by a window manager, they stay crisp.
class HeartPictures final : public QObject {
    Q_OBJECT
public:
    static constexpr int kCount = 10;

    explicit HeartPictures(const QString& name, QObject* parent = nullptr);

    int Count() const { return kCount; }
    // Picture 1..Count(); a null icon for any other number.
    const QIcon& Picture(int number) const;
    // The picture a key names ("X" is picture 10), or none.
    static std::optional<int> NumberOfKey(std::string_view key);
    // Decodes every picture not decoded yet, so that stepping through them later decodes
    // nothing.
    void Prepare() const;
    // The window's own icon: the plain red heart drawn at 32 and at 16 pixels.
    const QIcon& WindowIcon() const;

private:
    mutable std::array<std::optional<QIcon>, kCount> pictures_;
    mutable std::optional<QIcon> windowIcon_;
};

}  // namespace orvanne
