/*
 * Records what a search window shows, then accepts a row or cancels, in a step that runs only once
 * the window is up, so `seen` must outlive it.
 */
#include "ModalScript.h"

#include "clases/search/BUSQUEDAS.h"

#include <QHeaderView>
#include <QTableView>

void pickInSearch(ModalScript& script, SearchSeen& seen, int row) {
    script.onModal<BUSQUEDAS>([&seen, row](BUSQUEDAS* w) {
        seen.title = w->windowTitle();
        auto* grid = w->findChild<QTableView*>(QStringLiteral("grdbusqueda"));
        if (!grid) return w->reject();
        for (int i = 0; i < grid->model()->columnCount(); ++i) {
            seen.headers << grid->model()->headerData(i, Qt::Horizontal).toString();
            seen.widths << grid->horizontalHeader()->sectionSize(i);
        }
        // Headings and widths are recorded by now, even for a cancelled search.
        if (row < 0) return w->reject();
        grid->setCurrentIndex(grid->model()->index(row, 0));
        w->aceptar();
    });
}
