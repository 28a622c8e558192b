/*
 * Packs each finished page into a compressed byte stream and unpacks it again. Writer encodes
 * items as varints, zigzag signed numbers and coordinates, and Reader reads the same fields in the
 * same order. Fonts and images are kept once in lists on the object and pages hold only their
 * indexes, so items() needs the same CompactPages that appended the page.
 */
#include "compactpages.h"

#include <cmath>
#include <cstring>

namespace {

constexpr double kSteps = 64.0; // positions in 64ths of a twip when whole

class Writer {
public:
    QByteArray out;

    // Seven bits at a time, lowest first, with the high bit marking that more follow: 300 becomes
    // 0xAC then 0x02.
    void varint(quint64 v)
    {
        while (v >= 0x80) {
            out.append(char(v | 0x80));
            v >>= 7;
        }
        out.append(char(v));
    }
    // Zigzag keeps small negative numbers short: -1 becomes 1, 1 becomes 2, -2 becomes 3.
    void signedVarint(qint64 v) { varint((quint64(v) << 1) ^ quint64(v >> 63)); }
    // Low bit 0: a whole number of steps follows in the rest; 1: the double follows.
    void coordinate(double v)
    {
        // Example: 1.5 twips is 96 steps, zigzagged to 192 and shifted to 384, written as 0x80
        // 0x03; 0.01 twips is 0.64 steps, not whole, so a 1 and the eight raw bytes of the double
        // follow. The 1e12 bound keeps the shifted value within 64 bits.
        const double steps = v * kSteps;
        if (std::isfinite(steps) && steps == std::trunc(steps) && std::abs(steps) < 1e12) {
            const qint64 s = static_cast<qint64>(steps);
            varint(((quint64(s) << 1) ^ quint64(s >> 63)) << 1);
            return;
        }
        varint(1);
        char raw[sizeof v];
        std::memcpy(raw, &v, sizeof v);
        out.append(raw, sizeof raw);
    }
    void point(const QPointF &p)
    {
        coordinate(p.x());
        coordinate(p.y());
    }
};

class Reader {
public:
    explicit Reader(const QByteArray &in) : in_(in) {}
    bool atEnd() const { return pos_ >= in_.size(); }
    quint8 byte() { return quint8(in_.at(pos_++)); }
    quint64 varint()
    {
        quint64 v = 0;
        for (int shift = 0;; shift += 7) {
            const quint8 b = byte();
            v |= quint64(b & 0x7F) << shift;
            if (!(b & 0x80)) return v;
        }
    }
    static qint64 unzigzag(quint64 v) { return qint64(v >> 1) ^ -qint64(v & 1); }
    qint64 signedVarint() { return unzigzag(varint()); }
    double coordinate()
    {
        const quint64 v = varint();
        if (!(v & 1)) return static_cast<double>(unzigzag(v >> 1)) / kSteps;
        // Copied bytewise because the double may sit at any offset in the stream.
        double d;
        std::memcpy(&d, in_.constData() + pos_, sizeof d);
        pos_ += sizeof d;
        return d;
    }
    QPointF point()
    {
        // x is read first into its own variable because the order in which constructor arguments
        // are evaluated is unspecified; the size read in items() does the same.
        const double x = coordinate();
        return QPointF(x, coordinate());
    }
    QString utf8(qsizetype n)
    {
        const QString s = QString::fromUtf8(in_.constData() + pos_, n);
        pos_ += n;
        return s;
    }

private:
    const QByteArray &in_;
    qsizetype pos_ = 0;
};

} // namespace

int CompactPages::fontIndex(const FontSpec &f)
{
    // A report switches among a few fonts; the last one is the likely one.
    if (lastFont_ >= 0 && fonts_[lastFont_] == f) return lastFont_;
    // Indexes never change once given, since fonts_ only grows; a new font goes at the end.
    lastFont_ = static_cast<int>(fonts_.indexOf(f));
    if (lastFont_ < 0) {
        fonts_.append(f);
        lastFont_ = static_cast<int>(fonts_.size() - 1);
    }
    return lastFont_;
}

void CompactPages::append(const QList<PrintItem> &items)
{
    Writer w;
    w.out.reserve(items.size() * 24);
    for (const PrintItem &it : items) {
        w.varint(static_cast<quint64>(it.kind));
        switch (it.kind) {
        case PrintItem::Kind::Text: {
            w.varint(fontIndex(it.font));
            w.signedVarint(it.color);
            w.point(it.pos);
            const QByteArray text = it.text.toUtf8();
            w.varint(text.size());
            w.out.append(text);
            break;
        }
        case PrintItem::Kind::Line:
        case PrintItem::Kind::Box:
        case PrintItem::Kind::FilledBox:
            w.point(it.pos);
            w.point(it.end);
            w.signedVarint(it.color);
            w.signedVarint(it.drawWidth);
            break;
        case PrintItem::Kind::Image:
            w.point(it.pos);
            w.coordinate(it.size.width());
            w.coordinate(it.size.height());
            // Each image item adds its own entry, and the page stores that entry's index.
            w.varint(images_.size());
            images_.append(it.image);
            break;
        }
    }
    // Level 1 compresses fast; squeeze drops spare capacity so the kept page takes only its packed
    // size, which bytes_ adds up.
    QByteArray packed = qCompress(w.out, 1);
    packed.squeeze();
    bytes_ += packed.size();
    pages_.append(std::move(packed));
}

QList<PrintItem> CompactPages::items(int index) const
{
    QList<PrintItem> out;
    // An index outside 0 to count() - 1 gives an empty list.
    if (index < 0 || index >= count()) return out;
    const QByteArray raw = qUncompress(pages_[index]);
    Reader r(raw);
    // Fields are read in exactly the order append wrote them; the kind tag comes first and chooses
    // which fields follow.
    while (!r.atEnd()) {
        PrintItem it;
        it.kind = static_cast<PrintItem::Kind>(r.varint());
        switch (it.kind) {
        case PrintItem::Kind::Text: {
            // A font or image index not in its list gives a default-constructed value through
            // QList::value.
            it.font = fonts_.value(static_cast<int>(r.varint()));
            it.color = static_cast<int>(r.signedVarint());
            it.pos = r.point();
            it.text = r.utf8(static_cast<qsizetype>(r.varint()));
            break;
        }
        case PrintItem::Kind::Line:
        case PrintItem::Kind::Box:
        case PrintItem::Kind::FilledBox:
            it.pos = r.point();
            it.end = r.point();
            it.color = static_cast<int>(r.signedVarint());
            it.drawWidth = static_cast<int>(r.signedVarint());
            break;
        case PrintItem::Kind::Image: {
            it.pos = r.point();
            const double w = r.coordinate();
            it.size = QSizeF(w, r.coordinate());
            it.image = images_.value(static_cast<int>(r.varint()));
            break;
        }
        }
        out.append(std::move(it));
    }
    return out;
}
