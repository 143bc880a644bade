// List boxes over QListWidget; the item data is kept in the item's user role.
#include "platform/gadgets/list_box.h"

#include <QListWidget>
#include <QSignalBlocker>

#include "platform/events/events.h"
#include "platform/gadgets/internal/qt_gadget.h"

namespace platform {
namespace {

QListWidget* listOf(const ListBox* box) { return static_cast<QListWidget*>(box->widget()); }

}  // namespace

ListBox::ListBox(Gadget* parent, QWidget* widget) : Gadget(GadgetKind::ListBox, parent, widget) {}

void ListBox::setItems(const std::vector<ListItem>& items) {
    QListWidget* list = listOf(this);
    const QSignalBlocker quiet(list);
    if (items == items_) {
        list->clearSelection();
        list->setCurrentRow(-1);
        return;
    }
    items_ = items;
    list->clear();
    for (const ListItem& given : items) {
        // Complete before it joins the list, which then tells its view once.
        auto* item = new QListWidgetItem(toQt(given.text));
        item->setData(Qt::UserRole, toQt(given.data));
        list->addItem(item);
    }
}

int ListBox::itemCount() const { return listOf(this)->count(); }

std::string ListBox::itemText(int index) const {
    const QListWidgetItem* item = listOf(this)->item(index);
    return item ? fromQt(item->text()) : std::string();
}

std::string ListBox::itemData(int index) const {
    const QListWidgetItem* item = listOf(this)->item(index);
    return item ? fromQt(item->data(Qt::UserRole).toString()) : std::string();
}

void ListBox::select(int index) {
    QListWidget* list = listOf(this);
    const QSignalBlocker quiet(list);
    if (index >= 0 && index < list->count()) {
        list->setCurrentRow(index);
    } else {
        list->clearSelection();
        list->setCurrentRow(-1);
    }
}

int ListBox::selectedIndex() const {
    const QListWidget* list = listOf(this);
    const QList<QListWidgetItem*> chosen = list->selectedItems();
    return chosen.isEmpty() ? -1 : list->row(chosen.first());
}

void ListBox::setFont(const std::string& family, int pointSize) {
    QFont font = listOf(this)->font();
    if (!family.empty()) font.setFamily(toQt(family));
    if (pointSize > 0) font.setPointSize(pointSize);
    listOf(this)->setFont(font);
}

ListBox* createListBox(int x, int y, int width, int height, Gadget* parent) {
    if (!parent) return nullptr;
    auto* widget = new QListWidget(parent->clientArea());
    widget->setSelectionMode(QAbstractItemView::SingleSelection);
    // A long list (the lesson browser's may hold thousands of lessons) is laid out a hundred items
    // at a time while the window waits for input, not all at once when it is filled or an item
    // is selected.
    widget->setLayoutMode(QListView::Batched);
    widget->setBatchSize(100);
    auto* box = new ListBox(parent, widget);
    box->setShape(x, y, width, height);
    QObject::connect(widget, &QListWidget::currentRowChanged, [box](int row) {
        if (row >= 0) emitEvent(EventKind::GadgetSelect, box, row);
    });
    QObject::connect(widget, &QListWidget::itemDoubleClicked, [box, widget](QListWidgetItem* item) {
        emitEvent(EventKind::GadgetAction, box, widget->row(item));
    });
    widget->show();
    return box;
}

}  // namespace platform
