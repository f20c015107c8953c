#pragma once
// Drives the program's own file dialog as a user looking through a folder: the dialog
// moves to `folder` and, once its model has read the folder (every file of it, those the
// name filter hides included, with their icons and types, which the model works out in
// a thread of its own), accepts `file` or, when `file` is empty, cancels.
#include <QDialog>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QSignalSpy>
#include <QString>
#include <QTest>

namespace filedialog {

// True when the dialog had read the folder before the answer. The dialog must not have
// started in `folder`.
inline bool browseAndAnswer(QFileDialog* d, const QString& folder, const QString& file) {
    d->setViewMode(QFileDialog::Detail);
    auto* model = d->findChild<QFileSystemModel*>();
    bool listed = false;
    if (model) {
        QSignalSpy loaded(model, &QFileSystemModel::directoryLoaded);
        d->setDirectory(folder);
        listed = loaded.wait(5000) || loaded.count() > 0;
        // The icons and types of the files read come in the gatherer's next updates.
        QTest::qWait(300);
    }
    if (file.isEmpty()) {
        d->reject();
    } else {
        d->selectFile(file);
        static_cast<QDialog*>(d)->accept();   // as the accept button does
    }
    return listed;
}

}  // namespace filedialog
