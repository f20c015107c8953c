#pragma once
// The maintenance group of the journal-entry editor: cmgmantedetalle for browsing,
// rights, modes, searching and printing, but its save and delete write through the
// journal-entry writer (numbering from the type's counter, the sixteen header columns,
// the lines, the check that the entry is still not posted) instead of the group's own
// statements. The group keeps the transaction and the audit line around the writer's
// work: the screen's writer runs inside it and never shows anything there, so no message
// waits for the user while the transaction holds its locks.
//
// The buttons Save (9) and Delete (7) are given these handlers; the screen's
// met_actusentsql refuses the group's own statements, so runButton() of those two
// buttons writes nothing.
#include "clases/maintenance/cmgmantedetalle.h"
#include "services/Dialogs.h"

#include <functional>

class cofpediasiGroup : public cmgmantedetalle {
    Q_OBJECT
public:
    // What the screen's writer answers.
    struct Written {
        bool ok = false;
        Params key;                 // the entry's key (type, number) on success
        QString message;            // the failure, shown once the transaction is rolled back
        QString title = QStringLiteral("Mensaje de error");
        Dialogs::Icon icon = Dialogs::Icon::Stop;
    };
    using Writer = std::function<Written(MaintenanceAction)>;

    explicit cofpediasiGroup(QWidget* parent = nullptr);
    void setWriter(Writer writer) { m_writer = std::move(writer); }

    // The save and the delete of the entry shown (the buttons' handlers).
    bool saveEntry();
    bool deleteEntry();

private:
    bool askRight(int level, const QString& refusal);
    // Runs the writer and the audit line in one transaction; false after the failure
    // was shown.
    bool write(MaintenanceAction action, Params* key);

    Writer m_writer;
};
