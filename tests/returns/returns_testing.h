#pragma once
// The returns tests: the report database of the report tests, and the
// written workbook read back from its zip (sheet cells with their formats).
#include <QMap>
#include <QProcess>
#include <QXmlStreamReader>
#include "../reports/reports_testing.h"

namespace rettest {

// One cell as the sheet holds it.
struct SheetCell {
    QString value;   // the text, or the number as written
    bool isNumber = false;
    QString format;  // the number format code
};
// Row (1-based) -> column letters -> cell.
using Sheet = QMap<int, QMap<QString, SheetCell>>;

inline QByteArray unzipped(const QString &zip, const QString &member)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), zip, member});
    p.waitForFinished(30000);
    return p.readAllStandardOutput();
}

// The number format of each cell style.
inline QList<QString> styleFormats(const QByteArray &stylesXml)
{
    QMap<int, QString> codes = {{0, "General"}, {1, "0"}, {2, "0.00"}, {49, "@"}};
    QList<QString> out;
    QXmlStreamReader x(stylesXml);
    bool inCellXfs = false;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == QLatin1String("numFmt"))
            codes[x.attributes().value("numFmtId").toInt()] = x.attributes().value("formatCode").toString();
        if (x.name() == QLatin1String("cellXfs")) inCellXfs = x.isStartElement();
        if (inCellXfs && x.isStartElement() && x.name() == QLatin1String("xf"))
            out << codes.value(x.attributes().value("numFmtId").toInt());
    }
    return out;
}

inline Sheet readSheet(const QString &path)
{
    const QList<QString> formats = styleFormats(unzipped(path, "xl/styles.xml"));
    QStringList shared;
    {
        QXmlStreamReader x(unzipped(path, "xl/sharedStrings.xml"));
        while (!x.atEnd())
            if (x.readNext() == QXmlStreamReader::StartElement && x.name() == QLatin1String("t"))
                shared << x.readElementText();
    }
    Sheet sheet;
    QXmlStreamReader x(unzipped(path, "xl/worksheets/sheet1.xml"));
    QString ref, type;
    SheetCell cell;
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement()) continue;
        if (x.name() == QLatin1String("c")) {
            ref = x.attributes().value("r").toString();
            type = x.attributes().value("t").toString();
            cell = {};
            cell.format = formats.value(x.attributes().value("s").toInt(), "General");
            int i = 0;
            while (i < ref.size() && ref[i].isLetter()) ++i;
            sheet[ref.mid(i).toInt()][ref.left(i)] = cell;
        } else if (x.name() == QLatin1String("v") || x.name() == QLatin1String("t")) {
            QString v = x.readElementText();
            if (type == QLatin1String("s")) v = shared.value(v.toInt());
            int i = 0;
            while (i < ref.size() && ref[i].isLetter()) ++i;
            SheetCell &c = sheet[ref.mid(i).toInt()][ref.left(i)];
            c.value = v;
            // A blank cell holds no value and is no number.
            c.isNumber = x.name() == QLatin1String("v") && (type.isEmpty() || type == QLatin1String("n"));
        }
    }
    return sheet;
}

// Column letters of a 1-based column number.
inline QString columnName(int n)
{
    QString s;
    for (; n > 0; n = (n - 1) / 26) s.prepend(QChar('A' + (n - 1) % 26));
    return s;
}

} // namespace rettest
