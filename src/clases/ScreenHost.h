#pragma once
// Opens screens by name from the registry, keeps track of the open ones (the launcher
// refuses a screen that is already open) and hands a screen its caller and arguments.
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

class QWidget;

class ScreenHost {
public:
    static ScreenHost& instance();
    bool isOpen(const QString& name) const;
    // Creates the screen, runs its start-up and shows it. Null when the name is unknown
    // or the screen refused to open (it has shown why). A caller, when given, is
    // disabled while the screen is open and restored when it closes.
    QWidget* open(const QString& name, const QStringList& args = {}, QWidget* caller = nullptr);
    // The same for a screen of another area opened by name: while no area has registered
    // it, says so with the caption the user knows it by (unavailableMessage, title
    // "Mensaje del sistema") and answers null.
    QWidget* openOrSay(const QString& name, const QString& caption, const QStringList& args = {},
                       QWidget* caller = nullptr);
    // "La pantalla "<caption>" no está disponible en esta versión.": a screen not built
    // yet is named by its menu or button caption, never by its internal name.
    static QString unavailableMessage(const QString& caption);
    QList<QWidget*> openScreens() const;
    // Closes every open screen (the program is being left, after its own question).
    void closeAll();
    // True while closeAll runs: a screen that asks before it is left asks nothing then.
    bool closingAll() const { return m_closingAll; }
private:
    struct Entry { QString name; QPointer<QWidget> widget; };
    mutable QList<Entry> m_open;
    bool m_closingAll = false;
};
