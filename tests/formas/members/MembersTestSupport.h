#pragma once
// What the tests of the member screens share: a database per engine with the user ANA
// signed in, screens opened as the menu opens them (option, caption and audit name set,
// rights granted), keys typed into the focused box, rows written and read back.
#include "ModalScript.h"
#include "ScriptedDialogs.h"
#include "TestDb.h"
#include "reports/ReportTestSupport.h"   // readable QString in failures

#include "clases/ScreenRegistry.h"
#include "clases/forms/ScreenForm.h"
#include "db/Value.h"

#include <QString>
#include <QWidget>
#include <initializer_list>
#include <memory>
#include <utility>


class MembersTest : public DbTest {
protected:
    ScriptedDialogs dialogs;
    DialogsInstaller installed{dialogs};
    ModalScript script;

    void SetUp() override;
    void TearDown() override;

    // A screen of the area, made by its registered factory, with every right of its
    // option (or the levels given) granted; start() runs its opening.
    struct Screen {
        std::unique_ptr<QWidget> widget;
        bool started = false;
        template <class T>
        T* as() const { return dynamic_cast<T*>(widget.get()); }
        template <class T>
        T* child(const QString& name) const { return widget->findChild<T*>(name); }
    };
    Screen make(const QString& name, std::initializer_list<int> rights = {1, 2, 3, 4, 5});
    // make() and the opening; shown and active, so typed keys reach the focused box.
    Screen open(const QString& name, std::initializer_list<int> rights = {1, 2, 3, 4, 5});
    const ScreenInfo& info(const QString& name) const;
    ScreenRegistry& registry() { return m_registry; }

    // Types into a box as the user does: the box takes the focus, the keys go to it and,
    // with `leave`, Tab moves on (running the box's check).
    static void type(QWidget* box, const QString& text, bool leave = true);
    // Selects all and deletes it, as the user would, without leaving the box.
    static void erase(QWidget* box);

    // Inserts one row: the columns and their values.
    void insert(const QString& table, const std::vector<std::pair<QString, Value>>& values);
    // The rows of a table (or "table WHERE ..."), sorted, as "a/b/c" joined by blanks.
    QString rows(const QString& table, const QString& columns, const QString& order = {});

private:
    ScreenRegistry m_registry;
};
