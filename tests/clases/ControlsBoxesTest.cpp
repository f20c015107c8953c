// The character, numeric, amount, date and account boxes: what the user types, what code
// sets, the checks on leaving and the user-change signal.
#include "KeyInput.h"
#include "ScriptedDialogs.h"
#include "clases/controls/ControlGroups.h"
#include "clases/controls/InputMask.h"
#include "clases/controls/clseditbox.h"
#include "clases/controls/txtcuecont.h"
#include "clases/controls/txtfechas.h"
#include "clases/controls/txtmontost.h"
#include "clases/controls/txttexcarc.h"
#include "clases/forms/FieldValid.h"
#include "services/GlobalState.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFormLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace {

using keyinput::typeInto;

void pressKey(QWidget* w, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}

Decimal dec(const char* s) { return *Decimal::parse(QString::fromLatin1(s)); }

}  // namespace

// The amount box shows and reads amounts exactly, in the mask's form, whether the user
// types the thousands commas or not.
TEST(ControlsAmountBox, ShowsAndReadsExactAmounts) {
    txtmontost box;
    box.setValue(dec("1234.56"));
    EXPECT_EQ(box.text(), "1,234.56");
    EXPECT_EQ(box.value(), dec("1234.56"));

    struct Case { const char* typed; const char* value; const char* shown; };
    const Case cases[] = {
        {"1234.56", "1234.56", "1,234.56"},
        {"1,234.56", "1234.56", "1,234.56"},
        {"999999999.99", "999999999.99", "999,999,999.99"},
        {"-0.1", "-0.10", "-0.10"},
        {"", "0", "0.00"},
        {"7", "7", "7.00"},
    };
    for (const Case& c : cases) {
        box.clear();
        box.selectAll();
        typeInto(&box, QString::fromLatin1(c.typed));
        EXPECT_EQ(box.value(), dec(c.value)) << c.typed;
        EXPECT_TRUE(box.interactiveValid()) << c.typed;
        EXPECT_EQ(box.text(), QString::fromLatin1(c.shown)) << c.typed;
    }
}

// Typing stops at the mask's digits.
TEST(ControlsAmountBox, RefusesKeysBeyondTheMask) {
    txtmontost box;
    box.setText(QString());
    typeInto(&box, "1234567890");      // a tenth integer digit
    EXPECT_EQ(box.value(), dec("123456789"));
    box.setText(QString());
    typeInto(&box, "1.239");           // a third decimal
    EXPECT_EQ(box.text(), "1.23");
}

// A text that is no number of the box is kept as typed and refused on leaving: keys
// dropped from between others made "1e-7" into 17 and "1a-2" into 12; commas anywhere
// made "12,50" into 1,250.00 and "1,2,3" into 123.00. Commas stand only between groups
// of three.
TEST(ControlsAmountBox, RefusesTextsThatAreNoAmountKeepingThem) {
    ScriptedDialogs dialogs;
    DialogsInstaller installed(dialogs);
    txtmontost box;
    struct Case { const char* typed; const char* value; };  // value null: refused
    const Case cases[] = {
        {"12,50", nullptr},  {"1,2,3", nullptr},   {"1e-7", nullptr},    {"1a-2.5.", nullptr},
        {",500", nullptr},   {"1,5000", nullptr},  {"0,25", nullptr},    {"1,00.5", nullptr},
        {"12,500", "12500"}, {"1,234,567.8", "1234567.80"},              {"-1,000", "-1000"},
    };
    for (const Case& c : cases) {
        dialogs.clear();
        box.setText(QString());
        typeInto(&box, QString::fromLatin1(c.typed));
        EXPECT_EQ(box.text(), QString::fromLatin1(c.typed)) << c.typed;
        const bool accepted = box.interactiveValid();
        EXPECT_EQ(accepted, c.value != nullptr) << c.typed;
        if (c.value) {
            EXPECT_EQ(box.value(), dec(c.value)) << c.typed;
            EXPECT_TRUE(dialogs.empty()) << c.typed;
            continue;
        }
        ASSERT_EQ(dialogs.count(), 1) << c.typed;
        EXPECT_EQ(dialogs.last().text, "El valor digitado no es un número válido") << c.typed;
        EXPECT_EQ(box.text(), QString::fromLatin1(c.typed)) << c.typed;
    }
}

// Values outside the bounds are refused with a message when the user leaves; the bounds
// can change while the screen runs.
TEST(ControlsAmountBox, RefusesValuesOutOfBounds) {
    ScriptedDialogs dialogs;
    DialogsInstaller installed(dialogs);
    txtmontost box;
    box.setRange(Decimal(0), Decimal(1000));
    box.setText(QString());
    typeInto(&box, "1234.56");
    EXPECT_FALSE(box.interactiveValid());
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_TRUE(dialogs.last().text.contains("1,000.00")) << dialogs.last().text.toStdString();
    EXPECT_FALSE(runValid(&box));   // the framework's field check runs the same

    box.setMaximum(Decimal(5000));
    EXPECT_TRUE(box.interactiveValid());
    EXPECT_EQ(box.text(), "1,234.56");

    box.setText(QString());
    typeInto(&box, "-5");
    EXPECT_FALSE(box.interactiveValid());
    EXPECT_EQ(dialogs.count(), 3);
    box.resetRange();
    EXPECT_TRUE(box.interactiveValid());
}

// A numeric box takes its digits, decimals and grouping from its mask, and the bounds
// the screen did not set follow a new mask.
TEST(ControlsNumericBox, FollowsItsMask) {
    txtdetalle rate(QStringLiteral("99.99"), nullptr);
    EXPECT_EQ(rate.maximum(), dec("99.99"));
    EXPECT_EQ(rate.minimum(), dec("-99.99"));
    rate.setValue(dec("5.255"));
    EXPECT_EQ(rate.text(), "5.26");           // rounded half away from zero
    rate.setValue(dec("1234.5"));
    EXPECT_EQ(rate.text(), "1234.50");        // no grouping in this mask

    rate.setEntryMask(QStringLiteral("999"));
    EXPECT_EQ(rate.decimals(), 0);
    EXPECT_EQ(rate.maximum(), Decimal(999));
    rate.setValue(dec("12.5"));
    EXPECT_EQ(rate.text(), "13");
}

// The date box reads and writes day/month/year with four-digit years; a text that is not
// a whole date is refused on leaving, an empty box is no date.
TEST(ControlsDateBox, ReadsAndWritesDayMonthYear) {
    ScriptedDialogs dialogs;
    DialogsInstaller installed(dialogs);
    txtfechas box;
    box.setDate(QDate(2026, 12, 27));
    EXPECT_EQ(box.text(), "27/12/2026");
    EXPECT_EQ(box.date(), QDate(2026, 12, 27));

    struct Case { const char* typed; QDate date; bool valid; };
    const Case cases[] = {
        {"05032026", QDate(2026, 3, 5), true},
        {"29022028", QDate(2028, 2, 29), true},
        {"29022027", QDate(), false},   // not a leap year
        {"050326", QDate(), false},     // a two-digit year
        {"3112", QDate(), false},
        {"", QDate(), true},            // empty: no date, accepted
    };
    for (const Case& c : cases) {
        box.clear();
        box.setCursorPosition(0);
        typeInto(&box, QString::fromLatin1(c.typed));
        EXPECT_EQ(box.date(), c.date) << c.typed;
        EXPECT_EQ(box.verifica(), c.valid) << c.typed;
        EXPECT_EQ(box.interactiveValid(), c.valid) << c.typed;
    }
    EXPECT_EQ(dialogs.count(), 3);

    box.setDate(QDate(1900, 1, 1));   // the stored empty date
    EXPECT_TRUE(box.isBlank());
    EXPECT_FALSE(box.date().isValid());
}

TEST(ControlsDateBox, PresetAndLock) {
    globalsForUpdate().vpbdfechahoy = QDate(2026, 6, 30);
    txtfechas box;
    box.inicializafecha();
    EXPECT_EQ(box.date(), QDate(2026, 6, 30));
    box.inicializafecha(QDate(2025, 1, 2));
    EXPECT_EQ(box.text(), "02/01/2025");
    box.setPromodifecha(false);
    EXPECT_TRUE(box.isReadOnly());
    typeInto(&box, "1");
    EXPECT_EQ(box.date(), QDate(2025, 1, 2));
    globalsForUpdate().vpbdfechahoy = QDate();
}

// Format "!" upper-cases what is typed, with or without a mask; MaxLength limits it; a
// mask can change while the screen runs and the value is what was typed.
TEST(ControlsCharacterBox, FormatMaskAndLength) {
    txttexcarc box;
    box.setFormat(QStringLiteral("!K"));
    box.setMaxLength(5);
    typeInto(&box, "abcdefg");
    EXPECT_EQ(box.value(), "ABCDE");

    box.setEntryMask(QStringLiteral("NN-999"));
    box.clear();
    box.setCursorPosition(0);
    typeInto(&box, "x71");
    EXPECT_EQ(box.value(), "X7-1");

    box.setEntryMask(QString());
    box.setFormat(QString());
    box.clear();
    typeInto(&box, "abcdefg");
    EXPECT_EQ(box.value(), "abcde");   // the length set before the mask is back
}

// MaxLength counts whole characters: an emoji (two UTF-16 units) is one, and the box never
// keeps half of one, whether it is typed, pasted or set by code (the half became U+FFFD
// or "?" once stored).
TEST(ControlsCharacterBox, LengthCountsWholeCharacters) {
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    txttexcarc box;
    box.setMaxLength(5);
    typeInto(&box, "aaaa");
    box.insert(emoji.repeated(3));                 // pasted: as much as fits
    EXPECT_EQ(box.value(), "aaaa" + emoji);
    box.clear();
    box.insert(emoji.repeated(4));
    typeInto(&box, "bc");                          // one more character fits
    EXPECT_EQ(box.value(), emoji.repeated(4) + "b");
    box.setCursorPosition(2);                      // between the first two emoji: full, nothing enters
    box.insert("z");
    EXPECT_EQ(box.value(), emoji.repeated(4) + "b");
    struct Case { QString set; QString kept; };
    const Case cases[] = {
        {"abcde" + emoji, "abcde"},
        {"abcd" + emoji + "x", "abcd" + emoji},
        {emoji.repeated(7), emoji.repeated(5)},
    };
    for (const Case& c : cases) {
        box.setValue(c.set);
        EXPECT_EQ(box.value(), c.kept) << c.set.toStdString();
        EXPECT_FALSE(box.text().contains(QChar::ReplacementCharacter));
    }
    EXPECT_EQ(box.maxLength(), 5);
    box.setFormat(QStringLiteral("!"));
    box.clear();
    box.insert("ñandú" + emoji);
    EXPECT_EQ(box.value(), "ÑANDÚ");
}

TEST(ControlsCharacterBox, TypedTextUnderAMask) {
    struct Case { const char* display; const char* mask; const char* typed; };
    const Case cases[] = {
        {"1-10 -  -  ", "9-999-99-99", "1-10"},
        {" -   -  -  ", "9-999-99-99", ""},
        {"1-101-05-11", "9-999-99-99", "1-101-05-11"},
        {"ab c", "", "ab c"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(inputmask::typedText(QString::fromLatin1(c.display), QString::fromLatin1(c.mask)),
                  QString::fromLatin1(c.typed)) << c.display;
}

// Under a mask the keys typed reach the box wherever the cursor was left: after a value set
// by code, and when the focus came by code or by a click beyond what is typed (the line
// edit leaves the cursor after the mask's last blank, where no key enters).
TEST(ControlsCharacterBox, TypedKeysReachAMaskedBox) {
    QWidget screen;
    auto* layout = new QVBoxLayout(&screen);
    auto* code = new txttexcarc(&screen);
    auto* other = new txttexcarc(&screen);
    layout->addWidget(code);
    layout->addWidget(other);
    code->setEntryMask(QStringLiteral("9999"));
    code->setValue(QString());
    typeInto(code, "7");
    EXPECT_EQ(code->value(), "7") << "after an empty value set by code";

    code->setValue(QStringLiteral("12"));
    typeInto(code, "3");
    EXPECT_EQ(code->value(), "123") << "after a value set by code: the keys follow it";

    code->setValue(QString());
    code->setCursorPosition(4);   // where a click right of the blanks leaves it
    typeInto(code, "45");
    EXPECT_EQ(code->value(), "45");

    // Between what is typed the cursor stays where it is.
    code->setValue(QStringLiteral("1 3"));
    code->setCursorPosition(1);
    typeInto(code, "2");
    EXPECT_EQ(code->value(), "123");

    auto* account = new txttexcarc(&screen);
    layout->addWidget(account);
    account->setEntryMask(QStringLiteral("9-999-99"));
    account->setValue(QString());
    typeInto(account, "1101");
    EXPECT_EQ(account->value(), "1-101") << "literals skipped";
}

// A letter in a masked digit box of a screen names the box after the sentence: its
// caption, without the accelerator and the colon.
TEST(ControlsCharacterBox, ARefusedLetterNamesTheBox) {
    ScriptedDialogs dialogs;
    DialogsInstaller installed(dialogs);
    QWidget screen;
    auto* layout = new QFormLayout(&screen);
    auto* account = new txttexcarc(&screen);
    account->setMaxLength(20);
    account->setEntryMask(QStringLiteral("9-999-99"));
    auto* idNumber = new txttexcarc(&screen);
    idNumber->setMaxLength(20);
    idNumber->setEntryMask(QStringLiteral("9999"));
    layout->addRow(QString::fromUtf8("Cuenta &contable:"), account);
    layout->addRow(QString::fromUtf8("Número de cédula"), idNumber);
    const struct {
        txttexcarc* box;
        const char* keys;
        const char* value;
        const char* caption;
    } cases[] = {{account, "1x", "1", "Cuenta contable"}, {idNumber, "12a", "12", "Número de cédula"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        dialogs.clear();
        c.box->setValue(QString());
        typeInto(c.box, QString::fromLatin1(c.keys));
        EXPECT_EQ(c.box->value(), QString::fromLatin1(c.value));
        EXPECT_EQ(dialogs.texts(), QStringList{txttexcarc::kNotANumber + u'\n' + QString::fromUtf8(c.caption)});
    }
}

// A key a box refuses is told once, with the box's message, and leaves the text as it
// was: a letter where the mask takes a digit (a literal typed ahead of its place is the
// line edit's own skip, no refusal), anything but a telephone's characters in a
// telephone box. Keys the box takes say nothing.
TEST(ControlsCharacterBox, RefusedKeysAreTold) {
    ScriptedDialogs dialogs;
    DialogsInstaller installed(dialogs);
    struct Case {
        const char* mask;
        bool telephone;
        const char* keys;
        const char* value;
        const QString message;   // empty: none
    };
    const Case cases[] = {
        {"9999", false, "1a2", "12", txttexcarc::kNotANumber},
        {"9-999-99", false, "1-101", "1-101", {}},
        {"9-999-99", false, "1x", "1", txttexcarc::kNotANumber},
        {"NNNN", false, "a1b2", "A1B2", {}},
        {"", false, "abc", "abc", {}},
        {"", true, "(506) 2222-33x3", "(506) 2222-333", txttexcarc::kTelephoneMessage},
        {"", true, "+506 8888 1212", "+506 8888 1212", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mask) + " " + c.keys);
        dialogs.clear();
        txttexcarc box;
        box.setMaxLength(20);
        box.setEntryMask(QString::fromLatin1(c.mask));
        if (QString::fromLatin1(c.mask) == QLatin1String("NNNN")) box.setFormat(QStringLiteral("!"));
        box.setTelephone(c.telephone);
        box.setValue(QString());
        typeInto(&box, QString::fromLatin1(c.keys));
        EXPECT_EQ(box.value(), QString::fromLatin1(c.value));
        if (c.message.isEmpty()) {
            EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join(u'|').toStdString();
        } else {
            EXPECT_EQ(dialogs.texts(), QStringList{c.message});
        }
    }
}

// The account box takes the chart's mask and gives the account in the form the chart
// stores it.
TEST(ControlsAccountBox, TakesTheChartMask) {
    globalsForUpdate().vpbc_imputmasca = QStringLiteral("9-999-99-99");
    txtcuecont box;
    EXPECT_EQ(box.entryMask(), "9-999-99-99");
    box.setCursorPosition(0);
    typeInto(&box, "110105");
    EXPECT_EQ(box.value(), "1-101-05-");
    box.setValue(QStringLiteral("1-101-05-11"));
    EXPECT_EQ(box.value(), "1-101-05-11");

    globalsForUpdate().vpbc_imputmasca.clear();
    box.applyChartMask();
    box.clear();
    EXPECT_EQ(box.maxLength(), txtcuecont::kLength);
    typeInto(&box, QString(40, u'7'));
    EXPECT_EQ(box.value().size(), txtcuecont::kLength);
}

// Only the user's edits emit userChanged(); values set by code never do.
TEST(ControlsUserChanged, OnlyUserEditsSignal) {
    txttexcarc text;
    txtmontost amount;
    txtfechas date;
    clseditbox edit;
    int textSignals = 0, amountSignals = 0, dateSignals = 0, editSignals = 0;
    QObject::connect(&text, &txttexcarc::userChanged, [&] { ++textSignals; });
    QObject::connect(&amount, &txtdetalle::userChanged, [&] { ++amountSignals; });
    QObject::connect(&date, &txtfechas::userChanged, [&] { ++dateSignals; });
    QObject::connect(&edit, &clseditbox::userChanged, [&] { ++editSignals; });

    text.setValue(QStringLiteral("abc"));
    text.clear();
    amount.setValue(dec("10.5"));
    amount.clear();
    date.setDate(QDate(2026, 1, 1));
    date.clear();
    edit.setValor(QStringLiteral("nota"));
    EXPECT_EQ(textSignals + amountSignals + dateSignals + editSignals, 0);
    EXPECT_EQ(edit.valor(), "nota");

    typeInto(&text, "x");
    amount.selectAll();
    typeInto(&amount, "5");
    date.setCursorPosition(0);
    typeInto(&date, "0");
    typeInto(&edit, "y");
    EXPECT_EQ(textSignals, 1);
    EXPECT_EQ(amountSignals, 1);
    EXPECT_EQ(dateSignals, 1);
    EXPECT_EQ(editSignals, 1);
    EXPECT_EQ(edit.valor(), "ynota");
}

// Leaving a box by the keyboard runs its check; a refusal takes the focus back, and the
// screen's Valid may correct the value it accepts.
TEST(ControlsLeaveCheck, RefusalKeepsTheFocus) {
    ScriptedDialogs dialogs;
    DialogsInstaller installed(dialogs);
    QWidget screen;
    auto* layout = new QVBoxLayout(&screen);
    auto* amount = new txtmontost(&screen);
    auto* code = new txttexcarc(&screen);
    auto* other = new txttexcarc(&screen);
    layout->addWidget(amount);
    layout->addWidget(code);
    layout->addWidget(other);
    code->setValid([code] {
        if (code->value() == "no") return false;
        code->setValue(code->value().trimmed().rightJustified(3, u'0'));
        return true;
    });
    screen.show();
    screen.activateWindow();
    QApplication::setActiveWindow(&screen);
    QApplication::processEvents();
    if (!screen.isActiveWindow()) GTEST_SKIP() << "the platform gives no window the focus";

    amount->setFocus();
    QApplication::processEvents();
    amount->setMaximum(Decimal(10));
    amount->selectAll();
    typeInto(amount, "50");
    pressKey(amount, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_TRUE(amount->hasFocus());
    EXPECT_EQ(dialogs.count(), 1);

    amount->selectAll();
    typeInto(amount, "5");
    pressKey(amount, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_TRUE(code->hasFocus());
    EXPECT_EQ(amount->text(), "5.00");

    typeInto(code, "no");
    pressKey(code, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_TRUE(code->hasFocus());

    code->clear();
    typeInto(code, "7");
    pressKey(code, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_TRUE(other->hasFocus());
    EXPECT_EQ(code->value(), "007");

    // Moving the focus by code runs no check.
    other->setFocus();
    code->setValue(QStringLiteral("no"));
    code->setFocus();
    other->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(other->hasFocus());
}

// A screen locks or empties every box of one class at once; the others stay as they are.
TEST(ControlsGroups, LockAndEmptyOneClass) {
    QWidget screen;
    auto* a = new txtmontost(&screen);
    auto* b = new txtmontost(&screen);
    auto* text = new txttexcarc(&screen);
    a->setValue(Decimal(5));
    b->setValue(Decimal(7));
    text->setValue(QStringLiteral("x"));
    controls::setAllEnabled<txtmontost>(&screen, false);
    EXPECT_FALSE(a->isEnabled());
    EXPECT_FALSE(b->isEnabled());
    EXPECT_TRUE(text->isEnabled());
    controls::clearAll<txtmontost>(&screen);
    EXPECT_EQ(a->text(), "0.00");
    EXPECT_TRUE(b->value().isZero());
    EXPECT_EQ(text->value(), "x");
}
