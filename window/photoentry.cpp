// Photos into the window: a file (Ctrl+O), an image dropped or pasted, read in the photo dialog,
// whose chosen reading sets the lists.
#include "window/mainform.h"

#include "language/language.h"
#include "window/photodialog.h"

#include <QFileDialog>
#include <QMimeData>

using namespace Language;

// Returns null when the user cancels the file choice; otherwise the dialog comes back while its
// reading still runs.
PhotoDialog *TForm1::openPhoto(const QString &file)
{
    QString chosen = file;
    if (chosen.isEmpty()) {
        chosen = QFileDialog::getOpenFileName(this, clPhotoChoose, QString(), clPhotoFilter);
        if (chosen.isEmpty())
            return nullptr;
    }
    PhotoDialog *dialog = newPhotoDialog();
    dialog->readFile(chosen);
    return dialog;
}

PhotoDialog *TForm1::openPhotoImage(const QImage &image)
{
    PhotoDialog *dialog = newPhotoDialog();
    dialog->readImage(image);
    return dialog;
}

// open() does not block, so the caller gets the dialog at once. It deletes itself on closing, and
// a kept pointer is invalid from then on.
PhotoDialog *TForm1::newPhotoDialog()
{
    auto *dialog = new PhotoDialog(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &PhotoDialog::applied, this, &TForm1::applyReading);
    dialog->open();
    return dialog;
}

void TForm1::applyReading(int bandCount, const ColourCode::Bands &chosen)
{
    // The items start at three bands: 3 gives index 0, 5 gives 2. The count is set before the
    // lists, and lists not shown in the reading keep their index.
    NumberBands->setItemIndex(bandCount - 3); // its click recalculates
    const auto all = lists();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (chosen[i].shown)
            all[i]->setCurrentIndex(chosen[i].index);
    Calculate();
}

void TForm1::dragEnterEvent(QDragEnterEvent *event)
{
    const QMimeData *data = event->mimeData();
    if (data->hasImage() || (data->hasUrls() && data->urls().first().isLocalFile()))
        event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent *event)
{
    const QMimeData *data = event->mimeData();
    // A local file goes before image data when a drop has both; an image dragged with a web
    // address is taken from its data.
    if (data->hasUrls() && data->urls().first().isLocalFile())
        openPhoto(data->urls().first().toLocalFile());
    else if (data->hasImage())
        openPhotoImage(qvariant_cast<QImage>(data->imageData()));
    event->acceptProposedAction();
}
