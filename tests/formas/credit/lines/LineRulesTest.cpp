// The rule engine of the credit-line pages on a bare view: change rules run for the user's
// changes and, when they ask, for the program's; effects cascade through the program's
// sets; leave rules accept, keep the focus or reset.
#include "LineRuleScript.h"

#include <gtest/gtest.h>

namespace {

using namespace linetest;

TEST(LineRulesTest, ChangeRulesRunForTheUserAndOnlyWhenAskedForTheProgram) {
    line::LineRules rules;
    int user = 0, both = 0;
    rules.onChange("ccrerevolu", [&](line::LineRuleRun&) { ++user; });
    rules.onSet("ccrerevolu", [&](line::LineRuleRun& r) {
        ++both;
        r.force(QStringLiteral("cmodcalcin"), QStringLiteral("CN"));
        r.setLocked(QStringLiteral("cmodcalcin"), r.ticked());
    });
    rules.onSet("cmodcalcin", [&](line::LineRuleRun& r) { r.setShown(QStringLiteral("ctasasegpr"), r.text() == u"CN"); });
    line::LineRuleEnv env;
    LineView v;
    rules.attach(v, env);
    v.setByProgram(QStringLiteral("ccrerevolu"), qint64(1));
    v.setByProgram(QStringLiteral("ccrerevolu"), qint64(1));   // the same value runs again
    EXPECT_EQ(user, 0);
    EXPECT_EQ(both, 2);
    v.setByUser(QStringLiteral("ccrerevolu"), qint64(0));
    EXPECT_EQ(user, 1);
    EXPECT_EQ(both, 3);
    EXPECT_FALSE(v.locked(QStringLiteral("cmodcalcin")));
    EXPECT_TRUE(v.shown(QStringLiteral("ctasasegpr")));   // the cascade ran the second rule
    const QStringList touched = v.takeTouched();
    EXPECT_TRUE(touched.contains(QStringLiteral("cmodcalcin")));
    EXPECT_TRUE(v.takeTouched().isEmpty());
}

TEST(LineRulesTest, LeaveRulesStopAtTheFirstThatRefuses) {
    ScriptedDialogs dialogs;
    DialogsInstaller installed(dialogs);
    line::LineRules rules;
    int later = 0;
    rules.onLeave("nvigensoli", [](line::LineRuleRun& r) {
        if (r.value().toInt() >= 1) return;
        r.message(QStringLiteral("menor"), QStringLiteral("Mensaje del Sistema"), Dialogs::Icon::Exclamation);
        r.reset(qint64(1));
    });
    rules.onLeave("nvigensoli", [&](line::LineRuleRun&) { ++later; });
    line::LineRuleEnv env;
    LineView v;
    rules.attach(v, env);
    v.setByUser(QStringLiteral("nvigensoli"), qint64(0));
    EXPECT_EQ(rules.leave(v, QStringLiteral("nvigensoli"), env), line::LeaveOutcome::Reset);
    EXPECT_EQ(v.value(QStringLiteral("nvigensoli")).toInt(), 1);
    EXPECT_EQ(later, 0);
    EXPECT_EQ(rules.leave(v, QStringLiteral("nvigensoli"), env), line::LeaveOutcome::Accept);
    EXPECT_EQ(later, 1);
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("menor")});
}

// Two rules that set each other's field stop after a few rounds.
TEST(LineRulesTest, ACycleOfRulesEnds) {
    line::LineRules rules;
    int runs = 0;
    rules.onSet("a", [&](line::LineRuleRun& r) { ++runs; r.force(QStringLiteral("b"), qint64(1)); });
    rules.onSet("b", [&](line::LineRuleRun& r) { ++runs; r.force(QStringLiteral("a"), qint64(1)); });
    line::LineRuleEnv env;
    LineView v;
    rules.attach(v, env);
    v.setByUser(QStringLiteral("a"), qint64(1));
    EXPECT_GT(runs, 2);
    EXPECT_LT(runs, 20);
}

}  // namespace
