/*
 * Stands in for message, input and file boxes during a scripted run. Each message or input box is
 * recorded and returns at once with the next queued answer or a default. Message and input boxes
 * share one answer queue, taken from the front, so answers must be queued in the order the boxes
 * appear. An answer that does not fit a box goes to the runner's deferError() and the box gets its
 * default, so the fault is reported after the current step. takeNext() hands out the recorded
 * boxes in order, and untaken() and unusedAnswers() let run() report leftovers.
 */
#include "scripted_messages.h"

namespace {
bool allows(MsgButtons buttons, MsgResult r)
{
    switch (buttons) {
    case MsgButtons::Ok: return r == MsgResult::Ok;
    case MsgButtons::OkCancel: return r == MsgResult::Ok || r == MsgResult::Cancel;
    case MsgButtons::YesNo: return r == MsgResult::Yes || r == MsgResult::No;
    // A Yes/No/Cancel box accepts Yes, No and Cancel, which is every result except Ok.
    case MsgButtons::YesNoCancel: return r != MsgResult::Ok;
    }
    return false;
}

std::optional<MsgResult> buttonNamed(const QString &word)
{
    if (word == QLatin1String("OK")) return MsgResult::Ok;
    if (word == QLatin1String("Cancel")) return MsgResult::Cancel;
    if (word == QLatin1String("Yes")) return MsgResult::Yes;
    if (word == QLatin1String("No")) return MsgResult::No;
    return std::nullopt;
}
} // namespace

MsgResult ScriptedMessages::message(QWidget *, const QString &text, const QString &title, MsgButtons buttons,
                                    MsgIcon)
{
    shown_.append({text, title});
    // With nothing queued, a Yes/No box answers Yes and an OK/Cancel box answers Ok.
    const MsgResult fallback =
        (buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoCancel) ? MsgResult::Yes : MsgResult::Ok;
    if (answers_.isEmpty()) return fallback;
    const Token a = answers_.takeFirst();
    // A quoted token never names a button, so a quoted "OK" is a misfit.
    const std::optional<MsgResult> r = a.quoted ? std::nullopt : buttonNamed(a.text);
    if (!r || !allows(buttons, *r)) {
        runner_.deferError(QStringLiteral("answer %1 does not fit the message box \"%2\"").arg(a.text, text));
        return fallback;
    }
    return *r;
}

QString ScriptedMessages::input(QWidget *, const QString &prompt, const QString &title, const QString &defaultReply)
{
    shown_.append({prompt, title});
    if (answers_.isEmpty()) return defaultReply;
    const Token a = answers_.takeFirst();
    // A quoted answer is the typed reply. A bare Cancel gives an empty string, and a bare OK keeps
    // the default reply.
    if (a.quoted) return a.text;
    if (a.text == QLatin1String("Cancel")) return QString();
    if (a.text == QLatin1String("OK")) return defaultReply;
    runner_.deferError(QStringLiteral("answer %1 does not fit the input box \"%2\"").arg(a.text, prompt));
    return defaultReply;
}

void ScriptedMessages::longText(QWidget *, const QString &text, const QString &title)
{
    shown_.append({text, title});
}

const ShownMessage *ScriptedMessages::takeNext()
{
    if (taken_ >= shown_.size()) return nullptr;
    return &shown_[taken_++];
}

QString ScriptedMessages::chooseFile(QWidget *, FileChoice, const QString &, const QString &, const QString &)
{
    // With no file queued, the choice returns empty, as a cancelled choice does.
    if (files_.isEmpty()) return {};
    return files_.takeFirst();
}
