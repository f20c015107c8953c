/*
 * Registers the move screens by name, each with a factory that creates its form when the screen is
 * opened. Two form classes serve all the names: one sends money out, the other works on pending
 * moves, and a constructor argument picks the variant. The factories ignore the argument list they
 * are given; `MoveOutForm` reads its arguments itself in `load`.
 */
#include "formas/cashdesk/CashdeskScreens.h"

#include "MoveOutForm.h"
#include "PendingMovesForm.h"

#include "clases/ScreenRegistry.h"

#include <QString>

// Opened by the cashier window's "Saldo Actual y Cierre" page, never from the menu.
// cafpdepos1, client 0004's move to transit, is the same screen under its own name.
void registerCashdeskMoveScreens(ScreenRegistry& registry) {
    using cashdesk::moves::MoveOutForm;
    using cashdesk::moves::PendingMovesForm;
    // Both names build the same transit form, and the name passed on becomes its object name,
    // which also goes to the audit record and the voucher.
    for (const char* name : {"cafpdeposi", "cafpdepos1"}) {
        const QString screen = QString::fromLatin1(name);
        // `screen` is captured by value because the factory outlives this loop pass.
        registry.addUnlisted({screen, QString(), QString(), QStringLiteral("Traslado a efectivo en tránsito"),
                              [screen](const QStringList&) -> QWidget* {
                                  return new MoveOutForm(MoveOutForm::Destination::Transit, screen);
                              }});
    }
    // The dry-desk variant of the same form, with the extra box for the destination desk.
    registry.addUnlisted({QStringLiteral("cafpdepsec"), QString(), QString(), QStringLiteral("Depositar en Otra Caja"),
                          [](const QStringList&) -> QWidget* {
                              return new MoveOutForm(MoveOutForm::Destination::DryDesk, QStringLiteral("cafpdepsec"));
                          }});
    // The receiving side, opened to confirm what was sent to the desk.
    registry.addUnlisted({QStringLiteral("cafpapldep"), QString(), QString(), QStringLiteral("Confirmar Depósito en Caja"),
                          [](const QStringList&) -> QWidget* {
                              return new PendingMovesForm(PendingMovesForm::Side::Receiver, QStringLiteral("cafpapldep"));
                          }});
    // The sending side, opened to annul or reprint what the desk sent.
    registry.addUnlisted({QStringLiteral("cafpandptr"), QString(), QString(), QStringLiteral("Anular/Imprimir Depósito"),
                          [](const QStringList&) -> QWidget* {
                              return new PendingMovesForm(PendingMovesForm::Side::Sender, QStringLiteral("cafpandptr"));
                          }});
}
