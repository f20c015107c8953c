// The one address check of every mail the system sends: the forms it takes, and every
// control character (C0, DEL, C1) refused wherever it stands, shown by its code.
#include "office/MailAddress.h"

#include <gtest/gtest.h>

namespace {

// Checks two functions that have to agree: validMailAddress decides, and shownMailAddress gives a
// form of the address that can be printed. The first test walks a table of forms; the second
// builds addresses around each control character and asks both functions about the same string.
TEST(MailAddressTest, FormsTakenAndRefused) {
    // The domain part with its @ is 12 characters, so 242 letters before it make 254, the longest
    // taken, and 243 make 255. The total is what counts: a local part of 242 characters passes.
    const struct { const char* what; QString address; bool valid; } cases[] = {
        {"plain", QStringLiteral("ana@socios.test"), true},
        {"dots, plus and hyphens", QStringLiteral("ana.mora+estado@correo.co-op.cr"), true},
        {"letters beyond ASCII", QStringLiteral("maría@cooperativa.cr"), true},
        {"254 characters", QString(242, u'a') + QStringLiteral("@correo.test"), true},
        {"255 characters", QString(243, u'a') + QStringLiteral("@correo.test"), false},
        {"empty", QString(), false},
        {"no @", QStringLiteral("ana.socios.test"), false},
        {"two @", QStringLiteral("ana@mora@socios.test"), false},
        {"no local part", QStringLiteral("@socios.test"), false},
        {"a domain of one label", QStringLiteral("ana@localhost"), false},
        {"an empty label", QStringLiteral("ana@socios..test"), false},
        {"a trailing dot", QStringLiteral("ana@socios.test."), false},
        {"a blank", QStringLiteral("ana mora@socios.test"), false},
        {"a leading blank", QStringLiteral(" ana@socios.test"), false},
        {"a no-break space", QStringLiteral("ana\u00A0@socios.test"), false},
        {"two addresses", QStringLiteral("ana@socios.test, luis@socios.test"), false},
        {"a semicolon", QStringLiteral("ana@socios.test;luis@socios.test"), false},
        {"a bracketed name", QStringLiteral("Ana <ana@socios.test>"), false},
        {"a quote", QStringLiteral("\"ana\"@socios.test"), false},
        {"a backslash", QStringLiteral("ana\\mora@socios.test"), false},
        {"a colon", QStringLiteral("ana:mora@socios.test"), false},
    };
    for (const auto& c : cases) EXPECT_EQ(office::validMailAddress(c.address), c.valid) << c.what;
}

// Every control character refused at the end, in the middle and at the start, and named
// by its code in what a refusal shows; the characters around the two ranges pass.
TEST(MailAddressTest, EveryControlCharacterRefused) {
    // 32 codes below U+0020 and 33 from U+007F to U+009F, 65 in all; the tab and both line-break
    // characters are among them.
    std::vector<char16_t> controls;
    for (char16_t u = 0; u < 0x20; ++u) controls.push_back(u);
    for (char16_t u = 0x7F; u <= 0x9F; ++u) controls.push_back(u);
    for (const char16_t u : controls) {
        // Built from a QChar, so U+0000 is a string of one character; taken from a C string it
        // would be empty and the address would be a valid one.
        const QString ch(QChar{u});
        const QString code = QStringLiteral("[U+%1]").arg(QString::number(u, 16).toUpper().rightJustified(4, u'0'));
        // The end matters most: a check that trims first, or a pattern whose $ accepts a final
        // line break, would let the character through there.
        for (const QString& address : {QStringLiteral("ana@socios.test") + ch, QStringLiteral("ana") + ch + QStringLiteral("@socios.test"),
                                       ch + QStringLiteral("ana@socios.test"), QStringLiteral("ana@soc") + ch + QStringLiteral("ios.test")}) {
            EXPECT_FALSE(office::validMailAddress(address)) << code.toStdString();
            // The raw character must be gone as well as named, since it could break the line on
            // which the address is shown.
            EXPECT_FALSE(office::shownMailAddress(address).contains(ch)) << code.toStdString();
            EXPECT_TRUE(office::shownMailAddress(address).contains(code)) << code.toStdString();
        }
    }
    EXPECT_EQ(office::shownMailAddress(QStringLiteral("ana@socios.test\a")), "ana@socios.test[U+0007]");
    EXPECT_EQ(office::shownMailAddress(QStringLiteral("ana\u0085@socios.test")), "ana[U+0085]@socios.test");
    // U+007E stands just below the second range. U+00A0, just above it, is the no-break space
    // refused in the test before, so U+00A1 is the first that can pass there.
    for (const char16_t u : {u'~', u'\u00A1', u'\u00E9'}) {
        const QString address = QStringLiteral("ana") + QChar{u} + QStringLiteral("@socios.test");
        EXPECT_TRUE(office::validMailAddress(address)) << int(u);
        EXPECT_EQ(office::shownMailAddress(address), address);
    }
}

}  // namespace
