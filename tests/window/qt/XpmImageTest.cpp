// Our own XPM decoder against Qt's reader, and on broken pictures.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QString>
#include <QTemporaryFile>

#include <string>

#include "window/qt/XpmImage.h"

namespace orvanne {
namespace {

// Runs LoadXpm and Qt's own XPM reader over the ten numbered pictures and both icons in the
// resources. Each result must load, be premultiplied ARGB32, match in size and in every pixel, and
// have at least one fully opaque pixel.
TEST(XpmImageTest, EveryBuiltInPictureMatchesQtsOwnReaderPixelForPixel) {
    QStringList paths;
    for (int n = 1; n <= 10; ++n) paths << QStringLiteral(":/hearts/%1.xpm").arg(n);
    paths << QStringLiteral(":/hearts/icon32.xpm") << QStringLiteral(":/hearts/icon16.xpm");
    // Summed over all pictures rather than per picture, so a picture with no fully transparent
    // pixel still passes.
    int seeThrough = 0;
    for (const QString& path : paths) {
        const QImage ours = LoadXpm(path);
        const QImage theirs =
            QImage(path, "XPM").convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // ASSERT returns from the whole test, so the remaining paths go unchecked once one picture
        // fails here.
        ASSERT_FALSE(theirs.isNull()) << path.toStdString();
        ASSERT_EQ(ours.format(), QImage::Format_ARGB32_Premultiplied) << path.toStdString();
        ASSERT_EQ(ours.size(), theirs.size()) << path.toStdString();
        int differing = 0;
        int opaque = 0;
        for (int y = 0; y < ours.height(); ++y) {
            for (int x = 0; x < ours.width(); ++x) {
                // Compares the whole ARGB value, so a difference in alpha alone also counts.
                if (ours.pixel(x, y) != theirs.pixel(x, y)) ++differing;
                if (qAlpha(ours.pixel(x, y)) == 255) ++opaque;
                if (qAlpha(ours.pixel(x, y)) == 0) ++seeThrough;
            }
        }
        EXPECT_EQ(differing, 0) << path.toStdString();
        EXPECT_GT(opaque, 0) << path.toStdString();
    }
    // The comparison saw see-through pixels as well as colours.
    EXPECT_GT(seeThrough, 0);
}

// Copies the bytes of resource 3.xpm into a temporary file, so the same content is read through a
// filesystem path. It also checks that a missing resource path and a missing disk path both give a
// null image.
TEST(XpmImageTest, AFileOnDiskReadsAsTheBuiltInPictureAndAMissingOneAsNull) {
    QFile resource(QStringLiteral(":/hearts/3.xpm"));
    ASSERT_TRUE(resource.open(QIODevice::ReadOnly));
    QTemporaryFile onDisk;
    ASSERT_TRUE(onDisk.open());
    onDisk.write(resource.readAll());
    // Closing flushes the written bytes before LoadXpm opens the file by name; the file stays on
    // disk until onDisk is destroyed.
    onDisk.close();
    const QImage fromDisk = LoadXpm(onDisk.fileName());
    ASSERT_FALSE(fromDisk.isNull());
    EXPECT_EQ(fromDisk, LoadXpm(QStringLiteral(":/hearts/3.xpm")));

    EXPECT_TRUE(LoadXpm(QStringLiteral(":/hearts/none.xpm")).isNull());
    // Appending ".gone" names a path beside the temporary file that was never created.
    EXPECT_TRUE(LoadXpm(onDisk.fileName() + QStringLiteral(".gone")).isNull());
}

TEST(XpmImageTest, ReadsTheSmallestWellFormedPicture) {
    const QImage image = DecodeXpm(
        "/* XPM */ static const char *p[] = {\n\"2 1 2 1\",\n\". c None\",\n"
        "\"r c #FF0000\",\n\".r\"\n};\n");
    ASSERT_EQ(image.size(), QSize(2, 1));
    // "None" reads as 0, fully transparent, and "#FF0000" as 0xFFFF0000, opaque red.
    EXPECT_EQ(image.pixel(0, 0), 0u);
    EXPECT_EQ(image.pixel(1, 0), 0xFFFF0000u);
}

TEST(XpmImageTest, APictureCutShortAnywhereBeforeItsLastRowEndsIsNull) {
    QFile file(QStringLiteral(":/hearts/9.xpm"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray whole = file.readAll();
    ASSERT_FALSE(DecodeXpm(whole).isNull());
    // Lengths run from 0 up to lastQuote inclusive; cut holds the bytes before that index, so the
    // closing quote of the last row is never included.
    const qsizetype lastQuote = whole.lastIndexOf('"');
    for (qsizetype length = 0; length <= lastQuote; ++length) {
        // A copy of exactly that length, so a read past its end shows under the sanitizers.
        const QByteArray cut(whole.constData(), length);
        EXPECT_TRUE(DecodeXpm(cut).isNull()) << "cut at " << length;
    }
}

// Each case breaks one rule of the accepted form, and DecodeXpm must return null rather than a
// partial picture.
TEST(XpmImageTest, PicturesOutsideTheFormWeDrawGiveNullImages) {
    // A shared two-entry colour table, used by the cases that vary only the header or the rows.
    const std::string colours = "\". c None\",\"r c #FF0000\",";
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"empty", ""},
        {"no strings", "static const char *p[] = { };"},
        {"two characters a pixel", "\"2 1 2 2\",\".. c None\",\"rr c #FF0000\",\"..rr\""},
        {"a colour name", "\"2 1 2 1\",\". c None\",\"r c red\",\".r\""},
        {"a short colour", "\"2 1 2 1\",\". c None\",\"r c #F00\",\".r\""},
        {"not hexadecimal", "\"2 1 2 1\",\". c None\",\"r c #GG0000\",\".r\""},
        {"a mono key", "\"2 1 2 1\",\". m None\",\"r c #FF0000\",\".r\""},
        {"a colour entry missing", "\"2 1 3 1\"," + colours + "\".r\""},
        {"an unknown pixel", "\"2 1 2 1\"," + colours + "\".x\""},
        {"a short row", "\"2 1 2 1\"," + colours + "\"r\""},
        {"a long row", "\"2 1 2 1\"," + colours + "\".r.\""},
        {"a row missing", "\"2 2 2 1\"," + colours + "\".r\""},
        {"no width", "\"0 1 2 1\"," + colours + "\"\""},
        {"a negative height", "\"2 -1 2 1\"," + colours + "\".r\""},
        {"an absurd size", "\"100000 100000 2 1\"," + colours + "\".r\""},
        {"a header cut short", "\"2 1 2\"," + colours + "\".r\""},
        {"a number with a tail", "\"2x 1 2 1\"," + colours + "\".r\""},
        {"an escape", "\"2 1 2 1\"," + colours + "\".\\r\""},
        {"an unclosed string", "\"2 1 2 1\"," + colours + "\".r"},
        {"an unclosed comment", "/* \"2 1 2 1\"," + colours + "\".r\""},
    };
    for (const Case& c : cases) {
        // The view is built from data and size, so the empty case passes a zero-length view.
        EXPECT_TRUE(DecodeXpm(QByteArrayView(c.text.data(), qsizetype(c.text.size()))).isNull())
            << c.what;
    }
}

}  // namespace
}  // namespace orvanne
