/*
 * Fits an address line into a given width. It first lets fitText shrink or cut the line; when that
 * loses text, it works at the shrunk size instead and shortens or drops the stretches of words
 * that carry no number, longest first. This keeps house numbers, unit numbers and the short word
 * just before a number.
 */
#include "addressfit.h"

#include <algorithm>
#include <vector>
#include "format.h"

namespace {

// A stretch of words that may be cut: [start, end) in the line.
struct Stretch {
    qsizetype start = 0, end = 0;
    qsizetype size() const { return end - start; }
};

bool hasDigit(QStringView word)
{
    return std::any_of(word.begin(), word.end(), [](QChar c) { return c.isDigit(); });
}

// The stretches of words that carry no number, longest first (the earlier of
// two as long).
std::vector<Stretch> cuttableStretches(const QString &t)
{
    std::vector<Stretch> words;
    for (qsizetype i = 0; i < t.size();) {
        if (t[i].isSpace()) {
            ++i;
            continue;
        }
        Stretch w{i, i};
        while (w.end < t.size() && !t[w.end].isSpace()) ++w.end;
        words.push_back(w);
        i = w.end;
    }
    const auto word = [&](std::size_t i) { return QStringView(t).mid(words[i].start, words[i].size()); };
    constexpr qsizetype kDesignator = 5; // "SUITE", "BOX", "APT", "PA."
    std::vector<Stretch> out;
    for (std::size_t i = 0; i < words.size(); ++i) {
        // A word stays if it has a digit, or if it has at most five characters and the next word
        // has a digit. In "123 MAIN STREET APT 4B", the words 123, APT and 4B stay, and "MAIN
        // STREET" forms one stretch from 4 to 15.
        const bool kept = hasDigit(word(i))
            || (i + 1 < words.size() && hasDigit(word(i + 1)) && words[i].size() <= kDesignator);
        if (kept) continue;
        // A word joins the last stretch only when the word before it ended that stretch, so kept
        // words split stretches; the joined stretch covers the spaces between its words.
        if (!out.empty() && i > 0 && out.back().end == words[i - 1].end) out.back().end = words[i].end;
        else out.push_back(words[i]);
    }
    // The sort is stable, so of two stretches of equal length the earlier one stays first.
    std::stable_sort(out.begin(), out.end(), [](const Stretch &a, const Stretch &b) { return a.size() > b.size(); });
    return out;
}

QString rightTrimmed(QString t)
{
    while (!t.isEmpty() && t.back().isSpace()) t.chop(1);
    return t;
}

QString leftTrimmed(const QString &t)
{
    qsizetype i = 0;
    while (i < t.size() && t[i].isSpace()) ++i;
    return t.mid(i);
}

} // namespace

FittedText fitAddressLine(PrintSurface &s, const QString &text, double room, double smallestPoints)
{
    const FittedText plain = fitText(s, text, room, smallestPoints);
    // When the plain fit keeps the whole text, shrinking alone was enough.
    if (plain.text == text) return plain;
    const double normal = s.font().size;
    s.setFontSize(plain.points);
    const auto fits = [&](const QString &t) { return s.textWidth(t) <= room; };
    QString t = text;
    bool done = false;
    while (!done) {
        const std::vector<Stretch> stretches = cuttableStretches(t);
        if (stretches.empty()) break;
        const Stretch st = stretches.front();
        QString body = t.mid(st.start, st.size());
        // A stretch ending in a comma ("CITY,") keeps it after the cut.
        QString mark;
        // The size check keeps a stretch that is a lone punctuation mark from being emptied.
        if (body.size() > 1 && (body.back() == QLatin1Char(',') || body.back() == QLatin1Char('.'))) {
            mark = body.back();
            body.chop(1);
        }
        const QString before = t.left(st.start), after = t.mid(st.end);
        // Tries the stretch from one character shorter down to one character; the first cut that
        // fits, and so the longest, wins.
        for (int k = int(body.size()) - 1; k > 0 && !done; --k) {
            const QString cut = rightTrimmed(leftWhole(body, k));
            if (cut.isEmpty()) break;
            const QString candidate = before + cut + mark + after;
            if (fits(candidate)) {
                t = candidate;
                done = true;
            }
        }
        if (done) break;
        // The whole stretch goes; the numbers around it close up.
        t = rightTrimmed(before.isEmpty() ? leftTrimmed(after) : before + leftTrimmed(after));
        done = fits(t);
    }
    while (!t.isEmpty() && !fits(t)) t = leftWhole(t, int(t.size()) - 1);
    // The width is measured at the shrunk size, before the normal size is restored.
    FittedText out{t, plain.points, s.textWidth(t)};
    s.setFontSize(normal);
    return out;
}

void writeAddressFitted(PrintSurface &s, const QString &text, double room, double smallestPoints)
{
    writeFitted(s, fitAddressLine(s, text, room, smallestPoints));
}
