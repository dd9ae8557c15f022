/*
 * Hides Tarvel's files in a Qt file dialog by putting a proxy model between the dialog and its
 * file system model. The proxy's hiding is switched on only while the dialog's first name filter
 * is the selected one. The lambda follow reads the selected filter afresh each time the user or
 * code changes it.
 */
#include "gui/tarvelfilefilter.h"

#include "crypt/folderfiles.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QSortFilterProxyModel>

namespace {

// Leaves out the files, never the folders, that Tarvel wrote, while hiding.
class TarvelFileProxy : public QSortFilterProxyModel
{
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    void setHiding(bool hide)
    {
        if (hide == hiding)
            return;
        hiding = hide;
        // invalidateFilter runs filterAcceptsRow again over the rows, so the view updates at once;
        // the early return above spares that work when nothing changes.
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override
    {
        const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
        // Any other kind of source model is passed through unfiltered.
        if (!hiding || !files)
            return true;
        const QModelIndex entry = files->index(sourceRow, 0, sourceParent);
        // Folders are always kept, so the user can still browse into them.
        return files->isDir(entry) || !isTarvelFile(files->fileName(entry));
    }

private:
    bool hiding = true;
};

} // namespace

void hideTarvelFilesUnderFirstFilter(QFileDialog &dialog)
{
    auto *proxy = new TarvelFileProxy(&dialog);
    dialog.setProxyModel(proxy);
    const QStringList filters = dialog.nameFilters();
    const QString first = filters.isEmpty() ? QString() : filters.constFirst();
    QFileDialog *shown = &dialog; // outlives the proxy, its child
    // first is captured by value; it is an empty string when the dialog has no filters, so only an
    // empty selected filter would then turn hiding on.
    const auto follow = [proxy, shown, first] { proxy->setHiding(shown->selectedNameFilter() == first); };
    follow();
    QObject::connect(&dialog, &QFileDialog::filterSelected, proxy, follow);
    // The filter chosen in code too, which the dialog does not announce.
    if (auto *types = dialog.findChild<QComboBox *>(QStringLiteral("fileTypeCombo")))
        QObject::connect(types, qOverload<int>(&QComboBox::currentIndexChanged), proxy, follow);
}
