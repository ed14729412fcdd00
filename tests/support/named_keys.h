#pragma once
// Keys by the names a test's script gives them, with the text and modifiers an X11 keyboard reports: "a" (a
// lowercase letter types itself), "Space", "Backspace", "Delete", "Left", "Right", "Up", "Down", "Home", "End",
// "PageUp", "PageDown", "Tab", "Backtab" (Shift+Tab), "Return", "Escape", "F6", and modifiers before a key:
// "Shift+Home", "Ctrl+V", "Alt+Y".

#include <QString>
#include <QStringList>
#include <Qt>

#include <utility>

namespace mahjong::test {

struct NamedKey
{
    int key = 0;
    QString text;
    Qt::KeyboardModifiers modifiers;

    // A key that types a character (Space among them), as a field takes it.
    bool isPrintable() const
    {
        return text.size() == 1 && text.front().isPrint() && !(modifiers & (Qt::ControlModifier | Qt::AltModifier));
    }
};

// The key by its name; key 0 for a name no key has.
inline NamedKey keyNamed(const QString& name)
{
    static const std::pair<const char*, std::pair<int, const char*>> named[] = {
        {"Left", {Qt::Key_Left, ""}},           {"Right", {Qt::Key_Right, ""}},       {"Up", {Qt::Key_Up, ""}},
        {"Down", {Qt::Key_Down, ""}},           {"Home", {Qt::Key_Home, ""}},         {"End", {Qt::Key_End, ""}},
        {"PageUp", {Qt::Key_PageUp, ""}},       {"PageDown", {Qt::Key_PageDown, ""}}, {"Space", {Qt::Key_Space, " "}},
        {"Backspace", {Qt::Key_Backspace, "\b"}}, {"Delete", {Qt::Key_Delete, "\x7f"}},
        {"Return", {Qt::Key_Return, "\r"}},     {"Escape", {Qt::Key_Escape, "\x1b"}}, {"Tab", {Qt::Key_Tab, "\t"}},
        {"Backtab", {Qt::Key_Backtab, ""}},     {"F6", {Qt::Key_F6, ""}},
    };
    QStringList parts = name.split(QLatin1Char('+'));
    const QString last = parts.takeLast();
    Qt::KeyboardModifiers modifiers;
    for (const QString& modifier : parts)
        modifiers |= modifier == QLatin1String("Shift") ? Qt::ShiftModifier
                     : modifier == QLatin1String("Ctrl") ? Qt::ControlModifier
                                                          : Qt::AltModifier;
    if (last.size() == 1) {
        // A letter with Control types its control character, with Alt the letter as the key has it unshifted.
        const QChar letter = last.front().toLower();
        const QString text = modifiers & Qt::ControlModifier ? QString(QChar(letter.unicode() - 'a' + 1))
                             : modifiers & Qt::AltModifier   ? QString(letter)
                                                             : QString(last.front());
        return {last.front().toUpper().unicode(), text, modifiers};
    }
    for (const auto& [keyName, key] : named) {
        if (last != QLatin1String(keyName))
            continue;
        // The window system reports Shift+Tab as Backtab with Shift held.
        if (key.first == Qt::Key_Backtab)
            modifiers |= Qt::ShiftModifier;
        return {key.first, QString::fromLatin1(key.second), modifiers};
    }
    return {};
}

} // namespace mahjong::test
