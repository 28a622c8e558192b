// Code 39 from libzint: the symbol's shape, and a printed bill read back by a
// barcode reader (zbarimg, where it is installed).
#include <QImage>
#include <QMap>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include "barcode.h"
#include "taxbill_sheet.h"
#include "taxbill_testing.h"

using namespace billtest;

TEST(Barcode, Code39Shape)
{
    // Start, five characters and stop: seven characters of 12 modules and six gaps.
    const Code39Symbol five = encodeCode39(QStringLiteral("00123"));
    EXPECT_EQ(five.modules, 90);
    EXPECT_EQ(five.bars.size(), 35); // five bars per character
    EXPECT_EQ(five.bars.first().start, 0);
    EXPECT_EQ(encodeCode39(QStringLiteral("A0012")).modules, 90);
    const auto starts = [](const Code39Symbol &s) {
        QList<int> out;
        for (const Code39Bar &b : s.bars) out << b.start * 10 + b.width;
        return out;
    };
    EXPECT_NE(starts(five), starts(encodeCode39(QStringLiteral("00124"))));
    EXPECT_EQ(encodeCode39(QString()).modules, 0);
}

namespace {
// Renders a page of a recorded document at 300 dpi, as a scanner would see it.
QImage render(const RecordedDocument &doc, int page)
{
    const double dpi = 300;
    QImage img(int(8.5 * dpi), int(11 * dpi), QImage::Format_Grayscale8);
    img.fill(Qt::white);
    QPainter p(&img);
    p.scale(dpi / kTwipsPerInch, dpi / kTwipsPerInch);
    for (const PrintItem &it : doc.pages[page - 1].items) paintItem(p, it);
    return img;
}
} // namespace

TEST(Barcode, PrintedBillsReadBack)
{
    const QString reader = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    if (reader.isEmpty()) GTEST_SKIP() << "zbarimg (Debian package zbar-tools) is not installed";
    QTemporaryDir dir;
    struct Case {
        const char *billNo;
        bool school;
        const char *expected;
        bool fullLength; // every text at its full length, set smaller or cut around the bars
    };
    TaxBill full;
    for (const BillVariant &v : billVariants())
        if (QByteArray(v.name).startsWith("full length")) full = v.bill;
    for (const Case &c : {Case{"  123", false, "00123", false}, Case{"A0012", true, "A0012", false},
                          Case{"  123", false, "00123", true}, Case{"  123", true, "00123", true}}) {
        TaxBill b = c.fullLength ? full : installmentBill();
        b.parcel.billNo = QLatin1String(c.billNo);
        const auto doc = record([&](BillCanvas &canvas) {
            if (c.school) taxbill::printSchoolSheet(canvas, b, false, Edition::School);
            else taxbill::printCountyMunicipalSheet(canvas, b);
        });
        // Each symbol cut out with its quiet zone, as the reader would scan one coupon.
        QMap<double, QRectF> symbols;
        for (const PrintItem &bar : itemsOfKind(*doc, PrintItem::Kind::FilledBox))
            if (bar.pos.y() > 1000) symbols[bar.pos.y()] |= QRectF(bar.pos, bar.end);
        const QImage page = render(*doc, 1);
        QStringList pngs;
        for (const QRectF &r : symbols) {
            const double scale = 300 / kTwipsPerInch;
            const QRectF quiet = r.adjusted(-300, -100, 300, 100);
            const QString png = dir.filePath(QStringLiteral("symbol%1.png").arg(pngs.size()));
            ASSERT_TRUE(page.copy(QRectF(quiet.topLeft() * scale, quiet.size() * scale).toRect()).save(png));
            pngs << png;
        }
        // The face and the three stubs each carry the number.
        ASSERT_EQ(pngs.size(), 4);
        QProcess zbar;
        zbar.start(reader, QStringList{QStringLiteral("-q"), QStringLiteral("--raw")} + pngs);
        ASSERT_TRUE(zbar.waitForFinished(30000));
        const QStringList read = QString::fromLatin1(zbar.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        EXPECT_EQ(read.size(), 4) << read.join(',').toStdString();
        for (const QString &r : read) EXPECT_EQ(r.trimmed(), QLatin1String(c.expected));
    }
}
