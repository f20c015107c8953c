// Saving a line: each step that stops, in order, storing nothing; the freezes; the
// recalculation questions per client, kept per line; the payer's note; the lines limit;
// the columns written per kind; modify, delete and the split deposit of one installation.
#include "PanelFixture.h"

// The number opening each label is the save step the row stops at. A row spoils one thing and
// leaves the rest in order, so the refusal can only come from that step. The exchange and "the
// alert passed" rows are the counterparts that go through.
TEST_F(PanelFixture, SaveStepsStopInOrder) {
    struct Case {
        const char* label;
        MovementKind movement;
        const char* desk;
        // Runs after the panel is open and holds an amount of 50, so it can undo what the loop has
        // set up: the "2 amount 0" row puts the amount back to zero.
        std::function<void(LinePanel&)> arrange;
        // An empty text is a check of its own, that no dialog appeared at all. A text that isn't
        // empty is compared with the first dialog only.
        const char* message;   // "" silent
        bool saved;
    };
    const Case cases[] = {
        {"2 amount 0", MovementKind::Deposit, "T", [](LinePanel& p) { p.txtmonto = Decimal(); },
         "El monto de la transacción debe ser mayor a cero", false},
        {"3 a deposit at a withdrawals desk", MovementKind::Deposit, "R", [](LinePanel&) {},
         "No esta autorizado a realizar depósitos.", false},
        {"3 a withdrawal at a deposits desk", MovementKind::Withdrawal, "D", [](LinePanel&) {},
         "No esta autorizado a realizar retiros.", false},
        {"3 an exchange at a deposits desk", MovementKind::Exchange, "D", [](LinePanel&) {}, "", true},
        {"4 the large-transaction call fails", MovementKind::Deposit, "T",
         [](LinePanel& p) {
             // An empty optional stands for a call that failed, which is different from an answer
             // of any number. The save must then stop without a message.
             p.services.largeTransaction = [](const QString&, const QString&) { return std::optional<int>(); };
         },
         "", false},
        {"4 the cashier gives up on the alert", MovementKind::Deposit, "T",
         [](LinePanel& p) {
             // The answer 1 is what brings up the alert; cafpalerta then decides, 0 giving up the
             // save and 1 letting it go on.
             p.services.largeTransaction = [](const QString&, const QString&) { return std::optional<int>(1); };
             p.services.cafpalerta = [](const QStringList&) { return 0; };
         },
         "", false},
        {"4 the alert passed", MovementKind::Deposit, "T",
         [](LinePanel& p) {
             p.services.largeTransaction = [](const QString&, const QString&) { return std::optional<int>(1); };
             p.services.cafpalerta = [](const QStringList&) { return 1; };
         },
         "", true},
        {"6 the freeze read fails", MovementKind::Deposit, "T",
         [](LinePanel& p) {
             // The empty optional means the read failed, while an empty vector would mean that
             // there are no freezes. The text from lastError has to come out as the first line of
             // the message.
             p.services.freezes = [](const QString&, const QString&) { return std::optional<std::vector<Freeze>>(); };
             p.services.lastError = [] { return QStringLiteral("tabla bloqueada"); };
         },
         "tabla bloqueada\nSe produjo una inconsistencia validando el congelamiento del Producto.\n"
         "Si el problema persiste contacte a su proveedor.",
         false},
        {"7 the distribution refuses", MovementKind::Deposit, "T", [this](LinePanel&) { distributionRefuses = true; }, "",
         false},
        {"10 the line check refuses", MovementKind::Deposit, "T",
         [this](LinePanel&) {
             // Same kind, line and operation as the credit the loop has chosen, OP2 of L1, which
             // is what makes the new line a duplicate.
             cashdesk::window::TransactionLine l;
             l.ctipotrans = kCreditos;
             l.cproductos = QStringLiteral("L1");
             l.cdocumento = QStringLiteral("OP2");
             capture.cur_catransacc.push_back(l);
         },
         "Transacción duplicada", false},
    };
    for (const Case& k : cases) {
        // The receipt and the refusal flag belong to the fixture and outlast each panel. A flag
        // left on by row 7 would stop row 10 at the distribution, before its line check is
        // reached.
        capture.cur_catransacc.clear();
        distributionRefuses = false;
        facts.movement = k.movement;
        facts.prp_tipotrans = QString::fromLatin1(k.desk);
        LinePanel p = panel();
        p.open();
        // A credit line (deposits) or a product line (the others), amount 50, paid by a guarantor.
        if (k.movement == MovementKind::Deposit && QByteArray(k.label).startsWith("6")) p.chooseKind(1, By::Cashier);
        // OP2 is the loan with guarantors, so a payer is chosen and a successful save has a note
        // to write. That gives the last check of the loop something to catch. Row 6 takes a
        // product line instead, because the freezes are those of a product instance.
        if (k.movement == MovementKind::Deposit && !QByteArray(k.label).startsWith("6")) {
            p.chooseDocument(1, By::Cashier);
            p.choosePayer(0);
        }
        p.txtmonto = Decimal(50);
        p.txtDescripcion = QStringLiteral("Pago ");
        k.arrange(p);
        // Counted after arrange, since row 10 puts a line in the receipt itself: there the count
        // is 1 before and must still be 1 after.
        const size_t before = capture.cur_catransacc.size();
        dialogs.clear();
        EXPECT_EQ(p.Grabar1(), k.saved) << k.label;
        EXPECT_EQ(capture.cur_catransacc.size(), before + (k.saved ? 1 : 0)) << k.label;
        if (*k.message) {
            ASSERT_FALSE(dialogs.empty()) << k.label;
            EXPECT_EQ(dialogs.texts().first(), QString::fromUtf8(k.message)) << k.label;
        } else {
            EXPECT_TRUE(dialogs.empty()) << k.label << ": " << dialogs.texts().join(QLatin1Char('|')).toStdString();
        }
        // The trailing space is the telltale. A save that writes the payer's note first trims the
        // description, so "Pago " with its space intact shows that the refused save left the text
        // alone.
        if (!k.saved) EXPECT_EQ(p.txtDescripcion, QStringLiteral("Pago ")) << k.label << ": nothing kept";
    }
}

// The amount travels as text, rounded to a whole number and padded on the left to ten characters:
// 1234.50 becomes six spaces and 1235. The half goes up; rounding to the even neighbour would give
// 1234.
TEST_F(PanelFixture, LargeTransactionAlertArguments) {
    QString amountText;
    QStringList arguments;
    // Must answer 1, or the alert wouldn't open and there would be no arguments to look at.
    services.largeTransaction = [&](const QString& currency, const QString& text) {
        amountText = currency + QLatin1Char('|') + text;
        return std::optional<int>(1);
    };
    services.cafpalerta = [&](const QStringList& a) {
        arguments = a;
        return 1;
    };
    LinePanel p = panel();
    p.open();
    p.txtmonto = dec("1234.50");
    ASSERT_TRUE(p.Grabar1());
    EXPECT_EQ(amountText, QStringLiteral("001|      1235"));
    ASSERT_EQ(arguments.size(), 6);
    // The alert gets the same padded text that the large-transaction call received, after the
    // member's id, his name and the loan that was chosen on opening.
    EXPECT_EQ(arguments.mid(0, 4), (QStringList{QStringLiteral("100"), QStringLiteral("ANA MORA"), QStringLiteral("OP1"),
                                                QStringLiteral("      1235")}));
    // The last argument is the user, "ANA", not the member, whose name is "ANA MORA".
    EXPECT_EQ(arguments[5], QStringLiteral("ANA"));
}

// Principal 1000 and freezes of 500 and 300 on the chosen instance: 300 is refused, 200
// saved, for deposits and withdrawals alike.
TEST_F(PanelFixture, FrozenPartOfTheInstance) {
    // Each row pairs a frozen amount with the principal. The frozen amounts add up but the
    // principal counts once: 1000 - (500 + 300) leaves 200 free. Checked one by one, the freezes
    // would leave 500 and 700, and 300 would wrongly pass.
    services.freezes = [](const QString&, const QString&) {
        return std::optional<std::vector<Freeze>>({{Decimal(500), Decimal(1000)}, {Decimal(300), Decimal(1000)}});
    };
    for (MovementKind m : {MovementKind::Deposit, MovementKind::Withdrawal}) {
        capture.cur_catransacc.clear();
        facts.movement = m;
        LinePanel p = panel();
        p.open();
        // A deposit opens on the credits, so the product kind has to be chosen; the withdrawal is
        // already on the product.
        if (m == MovementKind::Deposit) p.chooseKind(1, By::Cashier);
        p.txtmonto = Decimal(300);
        dialogs.clear();
        EXPECT_FALSE(p.Grabar1());
        EXPECT_EQ(dialogs.last().text, QStringLiteral("Parte del monto solicitado se encuentra congelado, por favor revisar.\n"
                                                      "El proceso será cancelado!"));
        EXPECT_EQ(dialogs.last().title, QStringLiteral("Mensaje del Sistema"));
        // Exactly the free part, so the limit itself is allowed. The same panel is used again,
        // which also shows that a refusal leaves it ready for another amount.
        p.txtmonto = Decimal(200);
        EXPECT_TRUE(p.Grabar1()) << dialogs.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(capture.cur_catransacc.size(), 1u);
    }
}

// The "0002" questions: who is asked what, and each line keeps its own answer.
TEST_F(PanelFixture, RecalculationQuestionsPerClient) {
    // The client is the installation code and the answers are used up in order. The list in asked
    // must match exactly, so a question too many fails as well as one missing. The two flags say
    // which recalculation the line should carry.
    struct Case {
        const char* client;
        const char* ccuotacrec;
        const char* cautmodicp;
        std::vector<int> answers;
        QStringList asked;
        bool quota, term;
    };
    // The term is asked only after a No to the quota. The installation without a code asks even
    // with both switches at "N"; "002001" asks only with both at "S", and words the term question
    // without the opening mark; "022000" never asks here.
    const QString quota = QStringLiteral("¿Desea recalcular la cuota?");
    const Case cases[] = {
        {"", "N", "N", {Dialogs::Yes}, {quota}, true, false},
        {"", "N", "N", {Dialogs::No, Dialogs::Yes}, {quota, QStringLiteral("¿Desea recalcular el plazo?")}, false, true},
        {"", "N", "N", {Dialogs::No, Dialogs::No}, {quota, QStringLiteral("¿Desea recalcular el plazo?")}, false, false},
        {"002001", "S", "S", {Dialogs::No, Dialogs::Yes}, {quota, QStringLiteral("Desea recalcular el plazo?")}, false, true},
        {"002001", "S", "N", {}, {}, false, false},
        {"002001", "N", "S", {}, {}, false, false},
        {"022000", "S", "S", {}, {}, false, false},
    };
    services.lineSwitches = [&](const QString&) { return std::optional<LineSwitches>(); };
    // These two make the outcomes easy to tell apart on the line: an instalment of 2 for the
    // quota, a term of 7 for the term, and zeros when both are refused.
    services.newInstalment = [](const QString&, const Decimal& remaining) { return remaining / Decimal(10); };
    services.newTerm = [](const QString&, const Decimal&) { return qint64(7); };
    for (const Case& k : cases) {
        capture.cur_catransacc.clear();
        facts.installation = Installation::fixed(QString::fromLatin1(k.client));
        facts.vpbc_cautmodicp = QString::fromLatin1(k.cautmodicp);
        // Captured by value below because the services keep the function after this pass of the
        // loop ends, and the panel built after the loop still receives it.
        const QString crec = QString::fromLatin1(k.ccuotacrec);
        services.lineSwitches = [crec](const QString&) {
            return std::optional<LineSwitches>(LineSwitches{QStringLiteral("N"), QStringLiteral("N"), crec});
        };
        LinePanel p = panel();
        p.open();
        p.choosePaymentType(typeRow(p, "0002"), By::Cashier);
        p.txtmonto = Decimal(40);
        dialogs.clear();
        // Queued before the save, because the questions come up inside Grabar1.
        for (int a : k.answers) dialogs.answer(a);
        ASSERT_TRUE(p.Grabar1()) << k.client;
        EXPECT_EQ(dialogs.texts(), k.asked) << k.client;
        const auto& line = capture.cur_catransacc.back();
        // Remaining balance 60 - 40 principal: the new instalment 2; the term 7 with the loan's instalment.
        EXPECT_EQ(line.ncuotapres, k.quota ? Decimal(2) : k.term ? Decimal(100) : Decimal()) << k.client;
        // Recalculating the quota leaves the term at 0, while recalculating the term fills in both
        // columns.
        EXPECT_EQ(line.nplazopres, k.term ? 7 : 0) << k.client;
    }
    // A second line of the receipt keeps its own answer, not the first one's.
    capture.cur_catransacc.clear();
    // Back to the installation that asks both questions, whatever the last row of the table left
    // in the facts.
    facts.installation = Installation::fixed({});
    LinePanel p = panel();
    p.open();
    p.choosePaymentType(typeRow(p, "0002"), By::Cashier);
    p.txtmonto = Decimal(40);
    dialogs.answer(Dialogs::Yes);
    ASSERT_TRUE(p.Grabar1());
    // The other loan is needed, since a second line on OP1 would be refused as a duplicate. Its
    // balance is also 60, so a Yes would give 2 here too, and the 0 expected below can only come
    // from this line's own answers.
    p.chooseDocument(1, By::Cashier);
    p.choosePaymentType(typeRow(p, "0002"), By::Cashier);
    p.txtmonto = Decimal(40);
    dialogs.answer(Dialogs::No);
    dialogs.answer(Dialogs::No);
    ASSERT_TRUE(p.Grabar1());
    ASSERT_EQ(capture.cur_catransacc.size(), 2u);
    EXPECT_EQ(capture.cur_catransacc[0].ncuotapres, Decimal(2));
    EXPECT_EQ(capture.cur_catransacc[1].ncuotapres, Decimal());
    // Lines with programmed instalments ask nothing.
    services.lineSwitches = [](const QString&) {
        // The second switch is the one that silences the questions. The third is "N", as in the
        // first rows of the table, and those did ask.
        return std::optional<LineSwitches>(LineSwitches{QStringLiteral("N"), QStringLiteral("S"), QStringLiteral("N")});
    };
    capture.cur_catransacc.clear();
    LinePanel q = panel();
    q.open();
    q.choosePaymentType(typeRow(q, "0002"), By::Cashier);
    q.txtmonto = Decimal(40);
    dialogs.clear();
    ASSERT_TRUE(q.Grabar1());
    EXPECT_TRUE(dialogs.empty());
}

// The description is trimmed at the end and the note joined on with no separator, hence "hoyPago".
// Installation "008200" leaves out the payer's id but keeps the blanks around it, which gives two
// spaces before the name.
TEST_F(PanelFixture, PayersNote) {
    struct Case {
        const char* client;
        int payer;
        const char* note;
    };
    const Case cases[] = {
        {"", 0, "Pago de hoyPago realizado en cajas por : 200 LUIS PEREZ"},
        {"008200", 0, "Pago de hoyPago realizado en cajas por :  LUIS PEREZ"},
        {"", 1, "Pago de hoyPago realizado en cajas por : 100 ANA MORA"},
    };
    for (const Case& k : cases) {
        capture.cur_catransacc.clear();
        facts.installation = Installation::fixed(QString::fromLatin1(k.client));
        LinePanel p = panel();
        p.open();
        // Only OP2 is reported with guarantors, so the payer list has rows to choose from only
        // after this.
        p.chooseDocument(1, By::Cashier);
        p.choosePayer(k.payer);
        p.txtDescripcion = QStringLiteral("Pago de hoy ");
        ASSERT_TRUE(p.Grabar1()) << dialogs.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(p.txtDescripcion, QString::fromUtf8(k.note));
        // The payer's id is stored on the line in each case, also for "008200", where the note
        // doesn't show it.
        EXPECT_EQ(capture.cur_catransacc.back().cidfiadore, k.payer == 0 ? QStringLiteral("200") : QStringLiteral("100"));
    }
    // Without guarantors nothing is noted.
    LinePanel p = panel();
    capture.cur_catransacc.clear();
    p.open();
    // The panel is on OP1, the loan without guarantors, so the description must come back exactly
    // as typed.
    p.txtDescripcion = QStringLiteral("Pago");
    ASSERT_TRUE(p.Grabar1());
    EXPECT_EQ(p.txtDescripcion, QStringLiteral("Pago"));
}

// With a limit of 2, the first save clears the panel and keeps it open, while the second closes
// it, warns the cashier and opens the form of payment. The count of openings shows that it happens
// at the limit and just once.
TEST_F(PanelFixture, LinesLimitOpensAFormOfPayment) {
    facts.linesPerReceipt = 2;
    int opened = 0;
    services.openPaymentForm = [&] { ++opened; };
    LinePanel p = panel();
    p.open();
    p.txtmonto = Decimal(50);
    ASSERT_TRUE(p.Grabar1());
    EXPECT_TRUE(p.editing()) << "the panel stays open for the next line";
    EXPECT_EQ(p.focus, QStringLiteral("cmbTipoTransac"));
    EXPECT_EQ(p.txtmonto, Decimal());
    EXPECT_FALSE(p.amountLocked);
    EXPECT_EQ(opened, 0);
    // No amount is typed for this line. Choosing the loan proposes one, without which the save
    // would stop on an amount of zero.
    p.chooseDocument(1, By::Cashier);
    ASSERT_TRUE(p.Grabar1());
    EXPECT_FALSE(p.editing());
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(dialogs.last().text, QStringLiteral("El máximo número de transacciones por recibo es 2,\n"
                                                  "por lo que no podrá agregar nuevas transacciones."));
}

TEST_F(PanelFixture, ColumnsOfACreditLine) {
    // The six parts add up to the 50 paid: 30 + 8 + 2 + 5 + 1 + 4. They differ from one another,
    // so two columns written the wrong way round would show up.
    services.distribuir_monto_abocredito = [](const QString&, const Decimal&, LineAmounts& a) {
        a.amortizacion = Decimal(30);
        a.intcorrientes = Decimal(8);
        a.moratorios = Decimal(2);
        a.cargos = Decimal(5);
        a.intcorrientes_mora = Decimal(1);
        a.poliza = Decimal(4);
        a.saldo_actual = Decimal(30);
        a.saldo_interes = Decimal(3);
        a.cuotas_canceladas = 2;
        a.ultima_fecha = QDate(2024, 4, 1);
        a.intnocobr = Decimal(6);
        a.ninterevol = Decimal(9);
        a.creaplani = true;
        return true;
    };
    // The lambda behind readLoan looks at this member when it is called, so it has to be set
    // before the panel opens and reads the loan.
    arrangement = QStringLiteral("S");
    services.validar_arreglo = [](const QString&, const Decimal&) { return true; };
    LinePanel p = panel();
    p.open();
    p.choosePaymentType(typeRow(p, "0001"), By::Cashier);
    p.txtmonto = Decimal(50);
    ASSERT_TRUE(p.Grabar1()) << dialogs.texts().join(QLatin1Char('|')).toStdString();
    const auto& l = capture.cur_catransacc.back();
    // Everything is turned into text and paired with its column name, so that one comparison
    // covers the whole line and a failure prints the names beside the values.
    const std::vector<std::pair<const char*, QString>> got = {
        {"corigenmov", l.corigenmov},   {"ccodconcep", l.ccodconcep},  {"nmontotran", l.nmontotran.toString(2)},
        {"cproductos", l.cproductos},   {"ccodtipabo", l.ccodtipabo},  {"cdocumento", l.cdocumento},
        {"cdesproduc", l.cdesproduc},   {"cdesmovimi", l.cdesmovimi},  {"cdesconcep", l.cdesconcep},
        {"ctipotrans", l.ctipotrans},   {"nnumcuotas", QString::number(l.nnumcuotas)},
        {"nsaldoactu", l.nsaldoactu.toString(2)}, {"nsaldinter", l.nsaldinter.toString(2)},
        {"ccreaplani", l.ccreaplani ? "S" : "N"}, {"carregload", l.carregload},
        {"dfetransac", l.dfetransac.toString(QStringLiteral("yyyy-MM-dd HH:mm"))}, {"origen", l.origen},
        {"amortizaci", l.amortizaci.toString(2)}, {"intereses", l.intereses.toString(2)},
        {"moratorios", l.moratorios.toString(2)}, {"cargos", l.cargos.toString(2)},
        {"intcorrmor", l.intcorrmor.toString(2)}, {"poliza", l.poliza.toString(2)},
        {"dfepagreal", l.dfepagreal ? l.dfepagreal->toString(Qt::ISODate) : QString()},
        {"nintnocobr", l.nintnocobr.toString(2)}, {"ninterevol", l.ninterevol.toString(2)},
    };
    // Mostly what the scripted lists, clock and distribution supply: the 2 instalments come from
    // cuotas_canceladas, and the date of 2024-04-01 from ultima_fecha. The policy is the
    // exception: the distribution gives 4 and the column stays at 0.00.
    const std::vector<std::pair<const char*, QString>> want = {
        {"corigenmov", "A"},   {"ccodconcep", "C1"},        {"nmontotran", "50.00"},  {"cproductos", "L1"},
        {"ccodtipabo", "0001"}, {"cdocumento", "OP1"},       {"cdesproduc", "Consumo"}, {"cdesmovimi", "Tipo 0001"},
        {"cdesconcep", "Abono"}, {"ctipotrans", "Créditos"}, {"nnumcuotas", "2"},
        {"nsaldoactu", "30.00"}, {"nsaldinter", "3.00"},     {"ccreaplani", "S"},      {"carregload", "S"},
        {"dfetransac", "2024-03-20 10:30"}, {"origen", "CA"}, {"amortizaci", "30.00"},  {"intereses", "8.00"},
        {"moratorios", "2.00"}, {"cargos", "5.00"},          {"intcorrmor", "1.00"},   {"poliza", "0.00"},
        {"dfepagreal", "2024-04-01"}, {"nintnocobr", "6.00"}, {"ninterevol", "9.00"},
    };
    EXPECT_EQ(got, want);
}

// After a saved line the panel stays on the lists of that line's kind, and says so: the
// kind list names it and the quota box shows the instalment of the document chosen in them.
TEST_F(PanelFixture, TheNextLineShowsTheKindAndInstalmentOfItsLists) {
    LinePanel p = panel();
    p.open();
    EXPECT_EQ(p.txtcuota, Decimal(105)) << "the loan's instalment and charges";
    // For a product the box shows the instance's own quota, 25, and not the minimum quota of 50.
    // No amount is proposed, unlike with a loan.
    p.chooseKind(1, By::Cashier);
    EXPECT_EQ(p.txtcuota, Decimal(25)) << "the instance's quota";
    EXPECT_EQ(p.txtmonto, Decimal());
    p.txtmonto = Decimal(40);
    ASSERT_TRUE(p.Grabar1()) << dialogs.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(p.kind(), kProductos);
    // The panel's kind and the row shown in the list are checked apart, because the lists could
    // stay on products while the box went back to its first row.
    EXPECT_EQ(p.cmbTipoTransac.code(), kProductos);
    EXPECT_EQ(p.cmbProducto.code(), QStringLiteral("P1"));
    EXPECT_EQ(p.txtcuota, Decimal(25));
    EXPECT_EQ(p.txtmonto, Decimal());

    // The same check in the other direction, so that it doesn't hold merely because products were
    // the last kind chosen.
    p.chooseKind(0, By::Cashier);
    p.txtmonto = Decimal(60);
    ASSERT_TRUE(p.Grabar1()) << dialogs.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(p.cmbTipoTransac.code(), kCreditos);
    EXPECT_EQ(p.txtcuota, Decimal(105));
    EXPECT_EQ(p.txtmonto, Decimal());
}

TEST_F(PanelFixture, ColumnsOfProductAndExtraordinaryLines) {
    LinePanel p = panel();
    p.open();
    p.chooseKind(1, By::Cashier);
    // Two minimum quotas of 50 set the amount to 100. The scripted distribution returns that 100
    // as principal with an overdraft of 7 beside it, hence the 107 expected below.
    p.setMinQuotas(2);
    ASSERT_TRUE(p.Grabar1()) << dialogs.texts().join(QLatin1Char('|')).toStdString();
    const auto& l = capture.cur_catransacc.back();
    EXPECT_EQ(l.ctipotrans, kProductos);
    EXPECT_EQ(l.cproductos, QStringLiteral("P1"));
    EXPECT_EQ(l.cdocumento, QStringLiteral("001"));
    EXPECT_EQ(l.ccodconcep, QStringLiteral("M1"));
    EXPECT_EQ(l.cdesconcep, QStringLiteral("Depósito"));
    EXPECT_EQ(l.ccodtipabo, QString());
    EXPECT_EQ(l.cdesmovimi, QString());
    EXPECT_EQ(l.nnumcuotas, 2);
    EXPECT_EQ(l.amortizaci, Decimal(107)) << "principal plus overdraft";
    // The admission fee has a column of its own and isn't part of the 107.
    EXPECT_EQ(l.admision, std::optional<Decimal>(Decimal(3)));

    // Changed before the second panel is built, which then opens on the extraordinary concepts.
    // The receipt isn't cleared, so its line is added after the product's.
    facts.productsAndCredits = false;
    LinePanel e = panel();
    e.open();
    e.chooseConcept(1, By::Cashier);
    // The blanks on both sides must be gone from the stored document.
    e.txtDocumento = QStringLiteral("  F-77 ");
    e.txtccuentacon = QStringLiteral("4101");
    // With this list showing, the centre is taken from deskCentres. The expense type set below
    // belongs to the other layout and has to be dropped on saving.
    e.centreListVisible = true;
    e.deskCentres.chosen = QStringLiteral("CC1");
    e.cconcgasto = QStringLiteral("G9");
    e.prp_nombrecurs = QStringLiteral("cur_dist1");
    e.txtmonto = Decimal(5);
    ASSERT_TRUE(e.Grabar1()) << dialogs.texts().join(QLatin1Char('|')).toStdString();
    // Fetched again because the second save appended to the vector, which may have moved its
    // elements; the reference l can't be relied on after that.
    const auto& x = capture.cur_catransacc.back();
    EXPECT_EQ(x.ctipotrans, kExtraordinarios);
    EXPECT_EQ(x.cproductos, QString());
    EXPECT_EQ(x.cdocumento, QStringLiteral("F-77"));
    EXPECT_EQ(x.ccodconcep, QStringLiteral("E2"));
    EXPECT_EQ(x.ccuentacon, QStringLiteral("4101"));
    EXPECT_EQ(x.ccodcentro, QStringLiteral("CC1"));
    EXPECT_EQ(x.cconcgasto, QString()) << "the other cost-centre layout has no expense type";
    EXPECT_EQ(x.cnombrcurs, QStringLiteral("cur_dist1"));
}

TEST_F(PanelFixture, ModifyOverwritesAndDeleteCompacts) {
    std::vector<QString> dropped;
    services.dropChosenPayroll = [&](const QString& op) { dropped.push_back(op); };
    LinePanel p = panel();
    p.open();
    for (int doc : {0, 1}) {
        p.chooseDocument(doc, By::Cashier);
        // Amounts of 10 and 11, with 12 for the product below, so each row can be recognised by
        // its amount.
        p.txtmonto = Decimal(10 + doc);
        ASSERT_TRUE(p.Grabar1());
    }
    p.chooseKind(1, By::Cashier);
    p.txtmonto = Decimal(12);
    ASSERT_TRUE(p.Grabar1());
    ASSERT_EQ(capture.cur_catransacc.size(), 3u);
    p.close();

    // Rows count from zero, so this is OP2, the middle one. A row at the end wouldn't show whether
    // the others keep their places.
    ASSERT_TRUE(p.modify(1));
    EXPECT_EQ(p.cmbDocumento.code(), QStringLiteral("OP2"));
    p.txtmonto = Decimal(99);
    ASSERT_TRUE(p.Grabar1()) << dialogs.texts().join(QLatin1Char('|')).toStdString();
    // Saving the same loan again isn't refused as a duplicate: the row being modified doesn't
    // count against itself.
    ASSERT_EQ(capture.cur_catransacc.size(), 3u);
    EXPECT_EQ(capture.cur_catransacc[1].nmontotran, Decimal(99));
    EXPECT_TRUE(p.modifying()) << "a save does not end modify mode";
    p.close();

    // The receipt goes from OP1, OP2, 001 to OP1, 001, with no gap left behind. The payroll chosen
    // for the deleted loan is dropped along with it.
    p.borrar_transaccion(1);
    ASSERT_EQ(capture.cur_catransacc.size(), 2u);
    EXPECT_EQ(capture.cur_catransacc[0].cdocumento, QStringLiteral("OP1"));
    EXPECT_EQ(capture.cur_catransacc[1].cdocumento, QStringLiteral("001"));
    EXPECT_EQ(dropped, (std::vector<QString>{QStringLiteral("OP2")}));
    // A row past the end is ignored: with two lines in the receipt, row 5 removes nothing.
    p.borrar_transaccion(5);
    EXPECT_EQ(capture.cur_catransacc.size(), 2u);

    // Client 0044: a receipt whose first line is a discount.
    capture.cur_catransacc[0].cfactoreos = QStringLiteral("D");
    // Set on the panel's own facts, as the panel already exists by now. Deleting the second line
    // then has to work out the discount flag again from the first line that remains.
    p.facts.installation = Installation::fixed(QStringLiteral("004400"));
    p.borrar_transaccion(1);
    EXPECT_TRUE(p.prp_esdecuento);
}

// One installation's "0002" deposit is written as the shares of its split, and a modified
// split replaces the old shares.
TEST_F(PanelFixture, SplitDepositSharesAndTheirModification) {
    // Read when the panel loads its products, so it must be set before open. The split applies to
    // this product code.
    productCode = QStringLiteral("0002");
    minQuota = Decimal();
    facts.installation = Installation::fixed(QStringLiteral("017800"));
    services.met_distrentreproductos = [](const TransactionLine& line) {
        std::vector<TransactionLine> shares;
        // Only the first share is rounded and the second is what remains, so the two always add up
        // to the line: 100.01 gives 60.01 and 40.00.
        const Decimal a = (line.nmontotran * Decimal(60) / Decimal(100)).rounded(2);
        for (auto [code, amount] : {std::pair{"0002", a}, std::pair{"0027", line.nmontotran - a}}) {
            TransactionLine s = line;
            s.cproductos = QString::fromLatin1(code);
            s.nmontotran = amount;
            shares.push_back(s);
        }
        return std::optional<std::vector<TransactionLine>>(shares);
    };
    LinePanel p = panel();
    p.open();
    // A credit line goes in first, so that the shares take rows 1 and 2 and row 0 can show that
    // replacing them touches nothing else.
    p.chooseDocument(0, By::Cashier);
    p.txtmonto = Decimal(50);
    ASSERT_TRUE(p.Grabar1());
    p.chooseKind(1, By::Cashier);
    p.txtmonto = dec("100.01");
    ASSERT_TRUE(p.Grabar1()) << dialogs.texts().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(capture.cur_catransacc.size(), 3u);
    EXPECT_EQ(capture.cur_catransacc[1].nmontotran + capture.cur_catransacc[2].nmontotran, dec("100.01"));
    p.close();

    // Choosing one share modifies the whole deposit: the 10 typed next is split afresh into 6 and
    // 4, and both old rows go.
    ASSERT_TRUE(p.modify(1));
    p.txtmonto = Decimal(10);
    ASSERT_TRUE(p.Grabar1());
    ASSERT_EQ(capture.cur_catransacc.size(), 3u) << "the old shares replaced, not added to";
    EXPECT_EQ(capture.cur_catransacc[0].ctipotrans, kCreditos);
    EXPECT_EQ(capture.cur_catransacc[1].nmontotran, Decimal(6));
    EXPECT_EQ(capture.cur_catransacc[2].nmontotran, Decimal(4));
}
