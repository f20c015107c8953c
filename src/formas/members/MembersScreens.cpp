/*
 * Builds the members' branch of the menu tree and tells the registry how to create the screens on
 * it. An entry holds a screen name, an option code, the code of the menu it hangs from, a caption
 * and a factory, so adding one here does not construct its widget; that waits until the factory is
 * called. A menu is put in place before the first option that names it as its menu. The simple
 * catalogues get their codes from a running counter, while the other options carry fixed codes.
 * The factories ignore the argument list they are handed.
 */
#include "MembersScreens.h"

#include "formas/members/catalogues/SimpleCatalogues.h"
#include "formas/members/catalogues/asfpcondas.h"
#include "formas/members/records/asfpctaban.h"
#include "formas/members/employers/asfpcondla.h"
#include "formas/members/employers/asfpinstra.h"
#include "formas/members/parameters/asfpparame.h"
#include "formas/members/catalogues/asfptipopl.h"
#include "formas/members/records/asfpvehias.h"
#include "formas/members/inquiry/asfpconaso.h"
#include "formas/members/inquiry/availability/asfpdispon.h"
#include "formas/members/family/asfrfamibe.h"
#include "formas/members/resignation/asfprenunc.h"
#include "formas/members/resignation/asfrcatren.h"
#include "formas/members/liquidation/asfpliqaso.h"
#include "formas/members/inquiry/views/InquiryViewScreens.h"
#include "formas/members/listings/asfrcarta1.h"
#include "formas/members/listings/asfrmaest.h"

#include "clases/ScreenRegistry.h"

#include <QString>

// Expects a registry that does not yet hold these codes; the reports menu is the one entry whose
// presence is looked up before it is added.
void registerMembersScreens(ScreenRegistry& registry) {
    using namespace members;
    const QString menu = QString::fromLatin1(kMenuConfiguracion);
    // The empty parent code puts Asociados at the top of its branch. Configuración, Consultas,
    // Reportes and Procesos then name it as their parent, so it goes in first.
    registry.addMenu(QString::fromLatin1(kMenuAsociados), QString(), QStringLiteral("Asociados"));
    registry.addMenu(menu, QString::fromLatin1(kMenuAsociados), QStringLiteral("Configuración"));

    // The ten simple catalogues, in their menu order, then payroll types and conditions.
    static const char* const kCaptions[] = {
        "Estados Civiles", "Formas de Pago", "Profesiones", "Instituciones Bancarias", "Tipos de Cédula",
        "Nacionalidades", "Puestos", "Parentescos", "Formas de Envío", "Tipos de Cuenta Bancaria",
    };
    // Counts from 1 because it is also the last part of the option code; the caption index is
    // therefore one less.
    int option = 1;
    // Names and captions are paired by position alone. simpleCatalogueScreens() must give its
    // names in the order of kCaptions and no more than its ten entries, so a new catalogue needs a
    // caption in the same place.
    for (const QString& name : simpleCatalogueScreens()) {
        // The counter is padded with zeros to three digits: option 1 gives "0301001" with caption
        // 0, "Estados Civiles", and option 10 gives "0301010" with caption 9. The factory captures
        // the name by value because it runs after the loop variable is gone.
        registry.add({name, QStringLiteral("0301%1").arg(option, 3, 10, QLatin1Char('0')), menu,
                      QString::fromUtf8(kCaptions[option - 1]),
                      [name](const QStringList&) -> QWidget* { return makeSimpleCatalogue(name); }});
        ++option;
    }
    // The fixed codes go on from where the ten catalogues stop, at 0301011. An eleventh catalogue
    // would compute this same code.
    registry.add({QStringLiteral("asfptipopl"), QStringLiteral("0301011"), menu, QStringLiteral("Tipos de Planilla"),
                  [](const QStringList&) -> QWidget* { return new asfptipopl; }});
    registry.add({QStringLiteral("asfpcondas"), QStringLiteral("0301012"), menu,
                  QStringLiteral("Condiciones del Asociado"),
                  [](const QStringList&) -> QWidget* { return new asfpcondas; }});
    registry.add({QStringLiteral("asfpinstra"), QStringLiteral("0301013"), menu, QStringLiteral("Instituciones de Trabajo"),
                  [](const QStringList&) -> QWidget* { return new asfpinstra; }});
    registry.add({QStringLiteral("asfpcondla"), QStringLiteral("0301014"), menu, QStringLiteral("Condiciones Laborales"),
                  [](const QStringList&) -> QWidget* { return new asfpcondla; }});
    registry.add({QStringLiteral("asfpparame"), QStringLiteral("0301015"), menu, QStringLiteral("Parámetros de Asociados"),
                  [](const QStringList&) -> QWidget* { return new asfpparame; }});
    // Also opened with a member id by the bank movements and the payment requests.
    registry.add({QStringLiteral("asfpctaban"), QStringLiteral("0301016"), menu, QStringLiteral("Cuentas Bancarias de Asociados"),
                  [](const QStringList&) -> QWidget* { return new asfpctaban; }});
    registry.add({QStringLiteral("asfpvehias"), QStringLiteral("0301017"), menu, QStringLiteral("Vehículos de Asociados"),
                  [](const QStringList&) -> QWidget* { return new asfpvehias; }});

    // The member inquiry, opened from the menu with the member search.
    const QString inquiries = QString::fromLatin1(kMenuConsultas);
    registry.addMenu(inquiries, QString::fromLatin1(kMenuAsociados), QStringLiteral("Consultas"));
    registry.add({QStringLiteral("asfpconaso"), QString::fromLatin1(kOptionMemberInquiry), inquiries,
                  QStringLiteral("Consulta de Asociados"), [](const QStringList&) -> QWidget* { return new asfpconaso; }});
    // The same screen as the quick instalment calculator: staff, no member, quick flag.
    registry.add({QStringLiteral("asfpconaso S \"\" S"), QString::fromLatin1(kOptionQuickCalculator), inquiries,
                  QStringLiteral("Cálculo Rápido de Cuota o Plazo"), [](const QStringList&) -> QWidget* { return new asfpconaso; }});
    // The credit availability of the member on the inquiry (its option 2); from the menu
    // it refuses, since it needs the inquiry's member.
    registry.add({QStringLiteral("asfpdispon"), QStringLiteral("0302003"), inquiries, QStringLiteral("Disponible de créditos"),
                  [](const QStringList&) -> QWidget* { return new asfpdispon; }});
    // The alias has no entry of its own; it leads to the asfpdispon entry added just above, so a
    // change of that name has to be made here too.
    registry.addAlias(QStringLiteral("asfpdispof"), QStringLiteral("asfpdispon"));

    // The family report of the member in vpbc_codiaso; from the menu it refuses, since it
    // needs a member.
    const QString reports = QStringLiteral("0309000");
    // The menu is added just when its code is not registered yet, so a registry that already holds
    // 0309000 keeps its entry and the reports below join it.
    if (!registry.findOption(reports)) registry.addMenu(reports, QString::fromLatin1(kMenuAsociados), QStringLiteral("Reportes"));
    registry.add({QStringLiteral("asfrfamibe"), QStringLiteral("0309003"), reports,
                  QStringLiteral("Familiares y Beneficiarios"), [](const QStringList&) -> QWidget* { return new asfrfamibe; }});

    // A member's exit: the resignation and the resignation letters.
    const QString processes = QString::fromLatin1(kMenuProcesos);
    registry.addMenu(processes, QString::fromLatin1(kMenuAsociados), QStringLiteral("Procesos"));
    registry.add({QStringLiteral("asfprenunc"), QString::fromLatin1(kOptionResignation), processes,
                  QStringLiteral("Renuncia de Asociados"), [](const QStringList&) -> QWidget* { return new asfprenunc; }});
    registry.add({QStringLiteral("asfrcatren"), QString::fromLatin1(kOptionResignationLetters), processes,
                  QStringLiteral("Cartas de Renuncia"), [](const QStringList&) -> QWidget* { return new asfrcatren; }});
    registry.add({QStringLiteral("asfpliqaso"), QString::fromLatin1(kOptionLiquidation), processes,
                  QStringLiteral("Liquidación de Asociados"),
                  [](const QStringList&) -> QWidget* { return new liquidation::asfpliqaso; }});
    // Called once the inquiries, reports and processes menus are in the registry.
    registerInquiryViewScreens(registry);

    // The member reports (the menu made above): the member listing and the meeting-call letters.
    registry.add({QStringLiteral("asfrmaest"), QString::fromLatin1(kOptionMemberListing), reports,
                  QStringLiteral("Listado de Asociados"), [](const QStringList&) -> QWidget* { return new members::listing::asfrmaest; }});
    // The report options are added in the order 0309003, 0309001, 0309002, so the codes and not
    // the order of these calls follow the numbering.
    registry.add({QStringLiteral("asfrcarta1"), QString::fromLatin1(kOptionMeetingLetters), reports,
                  QStringLiteral("Cartas de Convocatoria"), [](const QStringList&) -> QWidget* { return new members::listing::asfrcarta1; }});
}
