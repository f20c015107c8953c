// The one writer of the liquidation line list: the line pair split into its two codes,
// the values copied from the screen's properties, and the charges switch's re-sort.
#include "formas/members/liquidation/posting/SettlementLines.h"

#include <gtest/gtest.h>

using namespace members::liquidation;

// The first 10 characters of the pair are the liquidation line and the next 20 the credit line,
// both without their padding. Of the 36 characters in the second case the last six, 456789, are
// dropped. An empty pair gives two empty codes.
TEST(SettlementLinesTest, TheLinePairAndTheCopiedProperties) {
    LiquidationContext ctx;
    ctx.properties.prp_nintnocanc = Decimal(7);
    ctx.properties.prp_cval = QStringLiteral("S");
    ctx.properties.prp_nmontoapro = Decimal(900);
    struct Case {
        const char* kind;
        QString pair;
        const char* liquidationLine;
        const char* creditLine;
        Decimal notCancelled;
    };
    for (const Case& c : {Case{"CRE", QStringLiteral("L10").leftJustified(10) + QStringLiteral("L20"), "L10", "L20", Decimal(7)},
                          Case{"CRE", QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"), "ABCDEFGHIJ",
                               "KLMNOPQRSTUVWXYZ0123", Decimal(7)},
                          Case{"PRO", QString(), "", "", Decimal()}}) {
        SCOPED_TRACE(c.pair.toStdString());
        LineValues v;
        v.kind = QString::fromLatin1(c.kind);
        v.linePair = c.pair;
        v.principal = Decimal(5);
        // The writer returns the index of the line it added. The context is shared by the cases
        // and its list grows, so the index is what finds the right line.
        const SettlementLine& l = ctx.curliquidacion.at(met_actualizacurliquidacion(ctx, v));
        EXPECT_EQ(l.clineliqui, QString::fromLatin1(c.liquidationLine));
        EXPECT_EQ(l.ccodigolin, QString::fromLatin1(c.creditLine));
        // This property is copied to CRE lines only; the PRO line gets zero although the property
        // holds 7. The other two are copied for both kinds.
        EXPECT_EQ(l.nintnocanc, c.notCancelled);
        EXPECT_EQ(l.cval, QStringLiteral("S"));
        EXPECT_EQ(l.nmontoaprobado, Decimal(900));
        EXPECT_EQ(l.nmtoprinci, Decimal(5));
    }
}

TEST(SettlementLinesTest, TheSwitchSortsByKindDescendingKeepingTheWritingOrder) {
    LiquidationContext ctx;
    // The kinds are mixed on purpose, and the second word numbers the lines within their kind.
    for (const char* line : {"CRE 1", "PRO a", "CRG x", "PRO b", "CRE 2", "CRG y"}) {
        LineValues v;
        v.kind = QString::fromLatin1(line).section(u' ', 0, 0);
        v.number = QString::fromLatin1(line).section(u' ', 1, 1);
        met_actualizacurliquidacion(ctx, v);
    }
    sortLinesByKindDescending(ctx);
    QStringList order;
    for (const auto& l : ctx.curliquidacion.allRows()) order << l.ctipo + u' ' + l.cnumoperac;
    // Descending by text puts PRO before CRG and CRG before CRE. Within a kind the order of
    // writing stays, so the sort has to be stable.
    EXPECT_EQ(order, (QStringList{"PRO a", "PRO b", "CRG x", "CRG y", "CRE 1", "CRE 2"}));
    // Installation 037901 has the charges on without any switch, and 0380 does not. Further down
    // the S switch is enough by itself, even with an empty installation.
    EXPECT_TRUE(chargesSwitchOn(ctx, Installation::fixed(QStringLiteral("037901"))));
    EXPECT_FALSE(chargesSwitchOn(ctx, Installation::fixed(QStringLiteral("0380"))));
    ctx.switches.prp_cexuspcarg = QStringLiteral("S");
    EXPECT_TRUE(chargesSwitchOn(ctx, Installation::fixed(QString())));
    // Commas between thousands and always two decimals, so a half shows as .50.
    EXPECT_EQ(shownAmount(Decimal(1234567) + Decimal::fromString(QStringLiteral("0.5"))), QStringLiteral("1,234,567.50"));
}
