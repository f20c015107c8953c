/*
 * Gives the member screen tests a signed-in user, a registry filled with the area's screens, and
 * helpers to open a screen, type into it and compare the database as text. Opening goes in steps:
 * the registration is looked up, the globals and rights are set, the factory builds the widget,
 * and the form is then started, shown and activated. The globals are shared by the whole test
 * program, so tearing down restores the member words. Typed keys need the active window that
 * opening leaves behind.
 */
#include "MembersTestSupport.h"

#include "formas/members/MembersScreens.h"
#include "services/GlobalState.h"

#include <QApplication>
#include <QTest>

void MembersTest::SetUp() {
    DbTest::SetUp();
    // A fatal failure or a skip in the base ends just that function, so it is checked here before
    // the database is used.
    if (IsSkipped() || HasFatalFailure()) return;
    signIn(QStringLiteral("ANA"));
    registerMembersScreens(m_registry);
}

void MembersTest::TearDown() {
    auto& g = globalsForUpdate();
    g.vpbc_asociado = memberwords::singular();
    g.vpbc_asociados = memberwords::plural();
    DbTest::TearDown();
}

const ScreenInfo& MembersTest::info(const QString& name) const {
    const ScreenInfo* i = m_registry.find(name);
    if (!i) ADD_FAILURE() << "no screen " << name.toStdString();
    // Static, because a reference to it is returned.
    static const ScreenInfo none;
    return i ? *i : none;
}

MembersTest::Screen MembersTest::make(const QString& name, std::initializer_list<int> rights) {
    const ScreenInfo& i = info(name);
    auto& g = globalsForUpdate();
    g.vpbc_codiopcion = i.optionCode + QStringLiteral("    ");
    g.vpbc_detaaplica = i.caption;
    g.vpbcnomfor = name;
    grantRights(QStringLiteral("ANA"), i.optionCode, rights);
    Screen s;
    if (i.factory) s.widget.reset(i.factory({}));
    return s;
}

MembersTest::Screen MembersTest::open(const QString& name, std::initializer_list<int> rights) {
    Screen s = make(name, rights);
    auto* form = dynamic_cast<ScreenForm*>(s.widget.get());
    if (!form) {
        ADD_FAILURE() << name.toStdString() << " is not a screen";
        return s;
    }
    // A form that refuses to start is returned unshown and without a failure, so tests can check
    // refusals.
    s.started = form->start();
    if (s.started) {
        s.widget->show();
        QApplication::setActiveWindow(s.widget.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(s.widget.get())) << name.toStdString();
    }
    return s;
}

void MembersTest::type(QWidget* box, const QString& text, bool leave) {
    box->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(box, text);
    if (leave) QTest::keyClick(box, Qt::Key_Tab);
}

void MembersTest::erase(QWidget* box) {
    box->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Delete);
}

void MembersTest::insert(const QString& table, const std::vector<std::pair<QString, Value>>& values) {
    QStringList columns, marks;
    Params params;
    for (const auto& [c, v] : values) {
        columns << c;
        marks << QStringLiteral("?");
        params.push_back(v);
    }
    ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                            params))
        << conn().lastError().toStdString();
}

QString MembersTest::rows(const QString& table, const QString& columns, const QString& order) {
    Cursor c;
    const QString sql = QStringLiteral("SELECT %1 FROM %2 ORDER BY %3").arg(columns, table, order.isEmpty() ? columns : order);
    // A failed query comes back as its error in angle brackets, so the caller's comparison fails
    // and shows it; no rows give an empty string.
    if (!conn().exec(sql, {}, &c)) return QStringLiteral("<") + conn().lastError() + u'>';
    QStringList out;
    for (int r = 0; r < c.rowCount(); ++r) {
        QStringList row;
        for (int col = 0; col < c.columnCount(); ++col) row << c.value(r, col).toString();
        out << row.join(u'/');
    }
    return out.join(u' ');
}
