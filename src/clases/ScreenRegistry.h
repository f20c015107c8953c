#pragma once
// Maps a screen's name to its factory, with the menu option that opens it. Each area
// registers its screens once at start-up (registerXxxScreens); the launcher and the
// menu seeding read the registry.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

struct ScreenInfo {
    QString name;          // "cofpclasie": the screen's form name, written in audit lines
    QString optionCode;    // seven digits; shown padded with blanks to eleven
    QString parentCode;    // the menu the option hangs from ("" for the top level)
    QString caption;       // the option's caption, which the screen shows as its title
    // Creates the screen (not yet started). Null for a menu without a screen.
    std::function<QWidget*(const QStringList& args)> factory;
};

class ScreenRegistry {
public:
    static ScreenRegistry& instance();
    void add(const ScreenInfo& info);
    // A menu of the tree that opens no screen.
    void addMenu(const QString& code, const QString& parentCode, const QString& caption);
    // Another name that opens a registered screen, with no option of its own (the
    // employer screen opens the budget items under several names).
    void addAlias(const QString& alias, const QString& screen);
    // A screen that only other screens open: found by name, never in the menu tree.
    void addUnlisted(const ScreenInfo& info);
    // By screen name, then by alias.
    const ScreenInfo* find(const QString& name) const;
    const ScreenInfo* findOption(const QString& optionCode) const;
    const QList<ScreenInfo>& all() const { return m_items; }
private:
    QList<ScreenInfo> m_items;
    QList<QPair<QString, QString>> m_aliases;   // alias, screen
    QList<ScreenInfo> m_unlisted;
};
