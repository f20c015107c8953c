// The extraordinary branch of the line panel with scripted look-ups and a scripted
// distribution screen: what each kind of concept shows, opens and stores, the amount a
// distribution in amounts leaves and takes back, an expense concept's centre and expense
// type, and the desk's centre of the account.
#include "PanelFixture.h"

#include <map>

// Each look-up and screen the panel would call is replaced by a lambda that reads and writes this
// fixture's members. A test scripts the replies before it opens a panel and reads afterwards what
// the panel asked for. The lambdas keep `this`, so the state is shared by the panels of one test
// and carries over from one to the next unless it is cleared.
class ExtraordinaryLineTest : public PanelFixture {
protected:
    using Shares = std::vector<DistributionShare>;
    void SetUp() override {
        PanelFixture::SetUp();
        // With products and credits off, the receipt offers the extraordinary kind alone, so
        // opening a panel lands in the branch under test without choosing a kind.
        facts.productsAndCredits = false;
        facts.receiptNumber = QStringLiteral("0000000042");
        // An account beginning with 4 exists and gets a description: "4-1-02" gives "Ingresos
        // 4-1-02". Any other account gets a single blank, not an empty string.
        services.busca_cuenta = [](const QString& a) {
            return a.startsWith(u'4') ? QStringLiteral("Ingresos ") + a : QStringLiteral(" ");
        };
        // Just account 4-1-02 is distributed by the desk's centres, with C01 chosen beforehand. A
        // test that wants to prove a choice must therefore take the second row, C02.
        services.cargar_centros2 = [](const QString& a) {
            extraordinary::DeskCentres d;
            if (a == QLatin1String("4-1-02")) {
                d.shown = true;
                d.items = {{QStringLiteral("Central"), QStringLiteral("C01"), {}}, {QStringLiteral("Norte"), QStringLiteral("C02"), {}}};
                d.chosen = QStringLiteral("C01");
            }
            return d;
        };
        // The order matters: an expense concept starts on the first centre, A1, and on that
        // centre's first expense type, G1, which leads to account 5-1-01.
        services.cargar_centros = [] {
            return std::vector<cashdesk::apply::ListItem>{{QStringLiteral("Administración"), QStringLiteral("A1"), {}},
                                                         {QStringLiteral("Ventas"), QStringLiteral("V1"), {}}};
        };
        // The third value of each row is the account that the pair of centre and expense type
        // stands for. The two centres share no type, so a list left over from the other centre
        // shows up at once.
        services.cargar_gastos = [](const QString& centre) {
            if (centre == QLatin1String("A1"))
                return std::vector<cashdesk::apply::ListItem>{{QStringLiteral("Papel"), QStringLiteral("G1"), QStringLiteral("5-1-01")},
                                                             {QStringLiteral("Luz"), QStringLiteral("G2"), QStringLiteral("5-1-02")}};
            return std::vector<cashdesk::apply::ListItem>{{QStringLiteral("Viajes"), QStringLiteral("G3"), QStringLiteral("5-2-01")}};
        };
        // The distribution screen: each opening takes the next scripted list (none: the
        // user left without one) and keeps it under the name it was given or a new one.
        services.cofpmodcco = [this](const QString& account, const QString& name) {
            // Recorded before any reply is chosen, so an opening without a scripted answer counts
            // too. Nothing after the bar means the line had no distribution yet.
            opened.push_back(account + QLatin1Char('|') + name);
            if (answers.empty()) return name;
            const std::optional<Shares> next = answers.front();
            answers.erase(answers.begin());
            // An empty entry uses up one opening but stores nothing, and the line keeps the name
            // it came with.
            if (!next) return name;
            // Reopening under an existing name overwrites that list, while an empty name takes the
            // next number. The first new list is cur_dist1.
            const QString kept = name.isEmpty() ? QStringLiteral("cur_dist%1").arg(++made) : name;
            lists[kept] = *next;
            return kept;
        };
        // A name that was not stored, the empty one included, has no distribution, which differs
        // from a stored list without shares.
        services.distribution = [this](const QString& name) -> extraordinary::Distribution {
            const auto it = lists.find(name);
            if (it == lists.end()) return std::nullopt;
            return it->second;
        };
        services.openConceptScreen = [this](const QString& screen) { screens.push_back(screen); };
    }
    static Shares byAmounts(std::initializer_list<int> amounts) {
        Shares out;
        // The account number comes from the size before the share is added: {60, 40} gives 6-1-01
        // with 60 and 6-1-02 with 40. The pattern suits up to nine shares.
        for (int a : amounts) out.push_back({QStringLiteral("6-1-0%1").arg(out.size() + 1), {}, Decimal(a), distribution::kByAmount});
        return out;
    }
    static Shares byPercent() {
        return {{QStringLiteral("6-1-01"), {}, Decimal(50), distribution::kByPercentage},
                {QStringLiteral("6-1-02"), {}, Decimal(50), distribution::kByPercentage}};
    }
    // Gives the row that chooseConcept expects, so a test doesn't depend on where the concept
    // stands in the list. A missing code gives -1.
    int indexOf(const char* code) const {
        for (size_t i = 0; i < concepts.size(); ++i)
            if (concepts[i].ccodconcep == QLatin1String(code)) return int(i);
        return -1;
    }

    std::vector<QString> opened, screens;
    // Consumed from the front, one entry for each opening of the distribution screen. Once it is
    // empty, further openings return the name they were given.
    std::vector<std::optional<Shares>> answers;
    std::map<QString, Shares> lists;
    int made = 0;
};

TEST_F(ExtraordinaryLineTest, WhatEachConceptShowsOpensAndStores) {
    // The code doubles as the description, and all rows share account 4-1-09, so a different
    // stored account must come from somewhere other than the concept.
    auto row = [](const char* code, const char* modify, const char* expense, const char* payable, const char* kind) {
        return cashdesk::lists::ExtraordinaryConcept{QString::fromLatin1(code), QString::fromLatin1(code),
                                                     QString::fromLatin1(modify), QStringLiteral("4-1-09"),
                                                     QString::fromLatin1(expense), QString::fromLatin1(payable),
                                                     QString::fromLatin1(kind)};
    };
    struct Case {
        cashdesk::lists::ExtraordinaryConcept c;
        bool shown, open, expenseLists, distributionOpened, amountOpen;
        const char* screen;
        const char* storedAccount;
    };
    // The account is hidden for expense and payable concepts, whatever their modify flag says, and
    // is open to change where it is shown and the flag is S. GASTO is the one row that skips the
    // distribution, and it stores 5-1-01 from A1 and G1 instead of its own 4-1-09. Kinds F and D
    // lock the amount and name a screen.
    const Case cases[] = {
        {row("ORD-S", "S", "N", "N", "N"), true, true, false, true, true, "", "4-1-09"},
        {row("ORD-N", "N", "N", "N", "N"), true, false, false, true, true, "", "4-1-09"},
        {row("GASTO", "S", "S", "N", "N"), false, false, true, false, true, "", "5-1-01"},
        {row("CXP", "S", "N", "S", "N"), false, false, false, true, true, "", "4-1-09"},
        {row("FACT", "S", "N", "N", "F"), true, true, false, true, false, "cafpcanfac", "4-1-09"},
        {row("DESC", "S", "N", "N", "D"), true, true, false, true, false, "fsfpcanfac", "4-1-09"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.c.ccodconcep.toStdString());
        // The list holds the single concept of the case, so opening the panel selects it without a
        // call to chooseConcept.
        concepts = {c.c};
        // Both records outlive the panel. Without clearing them, front() would show the opening of
        // an earlier case.
        opened.clear();
        screens.clear();
        LinePanel p = panel();
        p.open();
        EXPECT_EQ(p.conceptShown.accountShown, c.shown);
        EXPECT_EQ(p.conceptShown.accountEnabled, c.open);
        EXPECT_EQ(p.expenseListVisible, c.expenseLists);
        EXPECT_EQ(p.prp_centrocost, !c.expenseLists);
        EXPECT_EQ(!opened.empty(), c.distributionOpened);
        if (c.distributionOpened) EXPECT_EQ(opened.front(), QStringLiteral("4-1-09|")) << "the account, no name yet";
        EXPECT_EQ(!p.amountLocked, c.amountOpen);
        EXPECT_EQ(p.documentEnabled, c.amountOpen);
        EXPECT_EQ(screens, c.screen[0] ? std::vector<QString>{QString::fromLatin1(c.screen)} : std::vector<QString>{});
        EXPECT_EQ(p.txtccuentacon, QString::fromLatin1(c.storedAccount));
        if (!c.amountOpen) continue;   // invoice and discount lines come from their screens
        p.txtDocumento = QStringLiteral("D-1");
        p.txtmonto = Decimal(10);
        ASSERT_TRUE(p.Grabar1()) << dialogs.texts().join(u'|').toStdString();
        // Lines saved by earlier cases stay in the capture, so the one just saved is the last.
        const auto& line = capture.cur_catransacc.back();
        EXPECT_EQ(line.ccuentacon, QString::fromLatin1(c.storedAccount));
        EXPECT_EQ(line.ccodcentro, c.expenseLists ? QStringLiteral("A1") : QString());
        EXPECT_EQ(line.cconcgasto, c.expenseLists ? QStringLiteral("G1") : QString());
    }
    // The discount screen is given the window's receipt number.
    LinePanel d = panel();
    concepts = {cases[5].c};
    d.open();
    EXPECT_EQ(d.numerorecibo, QStringLiteral("0000000042"));
}

TEST_F(ExtraordinaryLineTest, DistributionInAmountsSetsTheAmountAndIsOpenedAgain) {
    // Two replies for three openings: 60 + 40 = 100 when the panel opens, 70 + 50 = 120 when the
    // amount is typed, and none for the line that follows the save.
    answers = {byAmounts({60, 40}), byAmounts({70, 50})};
    LinePanel p = panel();
    p.open();   // Timbres: its account validated opens the screen
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(p.prp_nombrecurs, QStringLiteral("cur_dist1"));
    EXPECT_EQ(p.txtmonto, Decimal(100)) << "the total of the amounts";
    // Another amount reopens the same distribution and takes its new total back.
    ASSERT_TRUE(p.typeAmount(Decimal(120)));
    // Exactly one more opening: taking the total back into the amount must not count as typing it
    // and open the screen again.
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1], QStringLiteral("4-1-01|cur_dist1"));
    EXPECT_EQ(p.txtmonto, Decimal(120));
    p.txtDocumento = QStringLiteral("R-9");
    ASSERT_TRUE(p.Grabar1()) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(capture.cur_catransacc.back().cnombrcurs, QStringLiteral("cur_dist1"));
    EXPECT_EQ(capture.cur_catransacc.back().nmontotran, Decimal(120));
    // The next line starts a distribution of its own, so the saved line's shares stay.
    ASSERT_EQ(opened.size(), 3u);
    // Saving moves on to a new line for the same concept, which validates its account and opens
    // the screen by itself. Had the old name been passed, the next reply would have overwritten
    // the shares of the saved line.
    EXPECT_EQ(opened[2], QStringLiteral("4-1-01|"));
    EXPECT_EQ(distribution::sumOfShares(lists.at(QStringLiteral("cur_dist1"))), Decimal(120));
}

TEST_F(ExtraordinaryLineTest, DistributionInPercentLeavesTheTypedAmount) {
    answers = {byPercent()};
    LinePanel p = panel();
    p.open();
    ASSERT_TRUE(p.typeAmount(Decimal(80)));
    EXPECT_EQ(opened.size(), 1u) << "a distribution in percent is not opened again";
    EXPECT_EQ(p.txtmonto, Decimal(80));
    // Choosing another concept validates its account with the same distribution.
    p.chooseConcept(1, By::Cashier);
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(p.prp_nombrecurs, QStringLiteral("cur_dist1"));
    // The description proves that the new concept's account was looked up, even though the screen
    // stayed shut.
    EXPECT_EQ(p.txtcdescripci, QStringLiteral("Ingresos 4-1-02"));
    // No distribution left by the screen: the amount stays and the line carries none.
    LinePanel q = panel();
    // The single reply was used by the first panel, so this opening gets back the empty name it
    // passed.
    q.open();
    EXPECT_TRUE(q.prp_nombrecurs.isEmpty());
}

TEST_F(ExtraordinaryLineTest, ExpenseCentreAndTheDesksCentre) {
    // The concept has no account of its own, because an expense line takes it from the centre and
    // expense type.
    concepts.push_back({QStringLiteral("Gastos varios"), QStringLiteral("E3"), QStringLiteral("N"), QString(),
                        QStringLiteral("S"), QStringLiteral("N"), QStringLiteral("N")});
    LinePanel p = panel();
    p.open();
    // Opening the panel left no name, as no reply is scripted, so one is planted here to see that
    // the change of concept clears it.
    p.prp_nombrecurs = QStringLiteral("cur_dist1");   // made for the concept before
    p.chooseConcept(indexOf("E3"), By::Cashier);
    EXPECT_TRUE(p.prp_nombrecurs.isEmpty()) << "an expense line is never split by another concept's distribution";
    EXPECT_EQ(p.ccodcentro, QStringLiteral("A1"));
    EXPECT_EQ(p.cconcgasto, QStringLiteral("G1"));
    // Changing the centre reloads its expense types and takes the first one, here G3 of V1,
    // together with its account.
    p.chooseCentre(1);
    EXPECT_EQ(p.cconcgasto, QStringLiteral("G3"));
    EXPECT_EQ(p.txtccuentacon, QStringLiteral("5-2-01")) << "the pair's account";
    p.chooseCentre(0);
    p.chooseExpense(1);
    EXPECT_EQ(p.txtccuentacon, QStringLiteral("5-1-02"));
    // The ordinary concept whose account the desk distributes by centre stores that centre.
    p.chooseConcept(indexOf("E2"), By::Cashier);
    EXPECT_FALSE(p.expenseListVisible);
    ASSERT_TRUE(p.centreListVisible);
    // C01 is the preselected centre, so finding C02 in the saved line shows that the cashier's
    // choice was stored.
    p.chooseDeskCentre(1);
    p.txtDocumento = QStringLiteral("X");
    p.txtmonto = Decimal(3);
    ASSERT_TRUE(p.Grabar1()) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(capture.cur_catransacc.back().ccodcentro, QStringLiteral("C02"));
    // The type G2 chosen for the expense concept must not leak into an ordinary line.
    EXPECT_TRUE(capture.cur_catransacc.back().cconcgasto.isEmpty());
    // An expense type missing refuses the save.
    p.chooseConcept(indexOf("E3"), By::Cashier);
    // Choosing the concept fills in its first expense type, so it has to be emptied afterwards.
    // Document and amount are valid, which leaves the type as the sole reason for the refusal.
    p.cconcgasto.clear();
    p.txtDocumento = QStringLiteral("X");
    p.txtmonto = Decimal(3);
    EXPECT_FALSE(p.Grabar1());
    EXPECT_EQ(dialogs.texts().back(), QStringLiteral("Debe seleccionar el tipo de gasto"));
}
