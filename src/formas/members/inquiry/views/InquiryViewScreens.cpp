/*
 * Adds to the screen registry the views that are opened by name, each with a caption and a factory
 * that creates the widget. Each entry follows the same path: look the name up, and only if it is
 * not found add it as unlisted. The factories ignore the argument list they receive; a screen
 * reads its arguments later by itself, as ASFRCRPRGR does in load().
 */
#include "InquiryViewScreens.h"

#include "ASFRCRPRGR.h"
#include "asfpconcdp.h"
#include "asfpconpro.h"
#include "asfpmensaj.h"
#include "asfpmovban.h"
#include "asfpnotas1.h"
#include "asfpobserv.h"
#include "crfpbitges.h"
#include "crfpconcau.h"
#include "crfrestacr.h"
#include "defrestapr.h"

#include "clases/ScreenRegistry.h"

// Has to run after an installation registers its own screens, or the lookups would not find them.
// Each name is tested separately, so an installation can replace one screen and still get the
// others from here.
void registerInquiryViewScreens(ScreenRegistry& registry) {
    // A screen of these names registered already (an installation's own) is kept.
    if (!registry.find(QStringLiteral("asfpobserv")))
        registry.addUnlisted({QStringLiteral("asfpobserv"), QString(), QString(), QStringLiteral("Observaciones del Credito"),
                              [](const QStringList&) -> QWidget* { return new inquiry::views::asfpobserv; }});
    if (!registry.find(QStringLiteral("asfpconpro")))
        registry.addUnlisted({QStringLiteral("asfpconpro"), QString(), QString(), QStringLiteral("Detalle de productos"),
                              [](const QStringList&) -> QWidget* { return new inquiry::views::asfpconpro; }});
    if (!registry.find(QStringLiteral("asfpmensaj")))
        registry.addUnlisted({QStringLiteral("asfpmensaj"), QString(), QString(), QStringLiteral("Mensajes por trámites de cobro"),
                              [](const QStringList&) -> QWidget* { return new inquiry::views::asfpmensaj; }});
    // The form sets this same caption in its constructor and asks to keep it, so a change of
    // wording has to be made in both places.
    if (!registry.find(QStringLiteral("ASFRCRPRGR")))
        registry.addUnlisted({QStringLiteral("ASFRCRPRGR"), QString(), QString(), QStringLiteral("Posición financiera"),
                              [](const QStringList&) -> QWidget* { return new inquiry::views::ASFRCRPRGR; }});
    if (!registry.find(QStringLiteral("asfpmovban")))
        registry.addUnlisted({QStringLiteral("asfpmovban"), QString(), QString(), QStringLiteral("Movimientos bancarios"),
                              [](const QStringList&) -> QWidget* { return new inquiry::views::asfpmovban; }});
    if (!registry.find(QStringLiteral("asfpconcdp")))
        registry.addUnlisted({QStringLiteral("asfpconcdp"), QString(), QString(), QStringLiteral("CDPS"),
                              [](const QStringList&) -> QWidget* { return new inquiry::views::asfpconcdp; }});
    if (!registry.find(QStringLiteral("crfpbitges")))
        registry.addUnlisted({QStringLiteral("crfpbitges"), QString(), QString(), QString::fromUtf8("G. Crédito"),
                              [](const QStringList&) -> QWidget* { return new inquiry::views::crfpbitges; }});
    if (!registry.find(QStringLiteral("crfpconcau")))
        registry.addUnlisted({QStringLiteral("crfpconcau"), QString(), QString(), QString::fromUtf8("Características"),
                              [](const QStringList&) -> QWidget* { return new inquiry::views::crfpconcau; }});
    if (!registry.find(QStringLiteral("asfpnotas1")))
        registry.addUnlisted({QStringLiteral("asfpnotas1"), QString(), QString(), QStringLiteral("Editor de Mensajes"),
                              [](const QStringList&) -> QWidget* { return new inquiry::views::asfpnotas1; }});
    if (!registry.find(QStringLiteral("crfrestacr")))
        registry.addUnlisted({QStringLiteral("crfrestacr"), QString(), QString(), QString::fromUtf8("Estado de cuenta créditos"),
                              [](const QStringList&) -> QWidget* { return new inquiry::views::crfrestacr; }});
    // The name is written twice in each block, once for the lookup and once for the entry. They
    // must match exactly, or the lookup no longer protects a screen registered earlier. Each
    // factory call creates a new widget and passes it no parent.
    if (!registry.find(QStringLiteral("defrestapr")))
        registry.addUnlisted({QStringLiteral("defrestapr"), QString(), QString(), QString::fromUtf8("Estado de cuenta productos"),
                              [](const QStringList&) -> QWidget* { return new inquiry::views::defrestapr; }});
}
