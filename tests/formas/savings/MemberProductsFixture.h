#pragma once
// What the tests of the screens of members' products share: a signed-in user with the
// rights of the option, the screens opened from the menu as a user opens them or started
// directly, and small readers and writers of rows.
#include "ModalScript.h"
#include "ScreenDriver.h"

#include "formas/savings/SavingsScreens.h"
#include "services/GlobalState.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTest>
#include <QWidget>

#include <map>
#include <memory>

class MemberProductsTest : public ScreenDriver {
protected:
    MemberProductsTest() : ScreenDriver(registerSavingsScreens) {}

    ModalScript script;

    void SetUp() override {
        ScreenDriver::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        globalsForUpdate().vpbdfechahoy = QDate(2024, 6, 3);
    }

    // Types into the box (after emptying it) as a user does, its window made active
    // first.
    static void type(QWidget* box, const QString& text) {
        QApplication::setActiveWindow(box->window());
        (void)QTest::qWaitForWindowActive(box->window());
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
    }

    // A product of the catalogue.
    void addProduct(const QString& code, const QString& name, const QString& extra = {}, const Params& values = {}) {
        QString sql = QStringLiteral("INSERT INTO decdeducci (ccoddeducc, cdesdeducc") + (extra.isEmpty() ? "" : ", " + extra)
                      + ") VALUES (?, ?";
        for (size_t i = 0; i < values.size(); ++i) sql += ", ?";
        Params p{code, name};
        p.insert(p.end(), values.begin(), values.end());
        exec(sql + ")", p);
    }
    void addMember(const QString& id, const QString& name, const QString& condition = QStringLiteral("01")) {
        exec("INSERT INTO asmaestras (cidasociad, cnombreaso, ccedulasoc, ccondasoci) VALUES (?, ?, ?, ?)",
             {id, name, QStringLiteral("C") + id, condition});
    }

    // Every instance's principal and interest, by "member product-number".
    using InstanceFigures = std::map<QString, std::pair<Decimal, Decimal>>;
    InstanceFigures instanceFigures() {
        Cursor c;
        conn().exec("SELECT cidasociad, ccoddeducc, cnumdeducc, nmtoprinci, nmtointere FROM dededucaso", {}, &c);
        InstanceFigures out;
        for (int r = 0; r < c.rowCount(); ++r)
            out[c.value(r, 0).toString() + ' ' + c.value(r, 1).toString() + '-' + c.value(r, 2).toString()] = {
                c.value(r, 3).toDecimal(), c.value(r, 4).toDecimal()};
        return out;
    }
    // After a run that wrote every movement of dehistosoc and every entry line since
    // `before` (with no charges): each instance's principal and interest moved by exactly
    // the sum of its movements, signed by their types (an instance the run created starts
    // at 0), and the withdrawals add up to the entry's debits, the deposits to its credits.
    void expectBalancesFollowMovements(const InstanceFigures& before) {
        Cursor mv;
        conn().exec("SELECT h.cidasociad, h.ccoddeducc, h.cnumdeducc, t.coperadora, COALESCE(h.nmontomovi, 0),"
                    " COALESCE(h.nintermovi, 0) FROM dehistosoc h JOIN detipmovim t ON t.ccodmovimi = h.ctipomovim",
                    {}, &mv);
        InstanceFigures moved;
        Decimal withdrawn, deposited;
        for (int r = 0; r < mv.rowCount(); ++r) {
            const bool out = mv.value(r, 3).toString().trimmed() == "-";
            const Decimal p = mv.value(r, 4).toDecimal(), i = mv.value(r, 5).toDecimal();
            auto& m = moved[mv.value(r, 0).toString() + ' ' + mv.value(r, 1).toString() + '-' + mv.value(r, 2).toString()];
            m.first = out ? m.first - p : m.first + p;
            m.second = out ? m.second - i : m.second + i;
            (out ? withdrawn : deposited) = (out ? withdrawn : deposited) + p + i;
        }
        const InstanceFigures after = instanceFigures();
        for (const auto& [instance, figures] : after) {
            SCOPED_TRACE(instance.toStdString());
            const auto was = before.count(instance) ? before.at(instance) : std::pair<Decimal, Decimal>{};
            const auto m = moved.count(instance) ? moved.at(instance) : std::pair<Decimal, Decimal>{};
            EXPECT_EQ((figures.first - was.first).toString(5), m.first.toString(5)) << "principal";
            EXPECT_EQ((figures.second - was.second).toString(5), m.second.toString(5)) << "interest";
        }
        Cursor lines;
        conn().exec("SELECT SUM(CASE WHEN ctipomovim = 'DB' THEN nmontomovi ELSE 0 END),"
                    " SUM(CASE WHEN ctipomovim = 'CR' THEN nmontomovi ELSE 0 END) FROM codesgnoapli",
                    {}, &lines);
        EXPECT_EQ(lines.value(0, 0).toDecimal().toString(2), withdrawn.toString(2)) << "withdrawals and debits";
        EXPECT_EQ(lines.value(0, 1).toDecimal().toString(2), deposited.toString(2)) << "deposits and credits";
    }
};
