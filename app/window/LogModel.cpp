/*
 * Holds the log entries and serves them to views as rows, one per entry. Add and Clear are the two
 * ways the rows change, and both bracket the change with the calls Qt requires, so attached views
 * stay in step with the list.
 */
#include "app/window/LogModel.h"

#include "app/LogColoring.h"
#include "app/window/QtText.h"

namespace Ledgerwick {

namespace {

// Taken from the last column; the captions below must keep the enumeration's order and count.
constexpr int kColumnCount = static_cast<int>(TLogColumn::lcLevelValue) + 1;

const char* const kCaptions[kColumnCount] = {"Time", "Level", "Item", "Message", "LevelValue"};

}  // namespace

void TLogModel::Add(TLogEntry aEntry)
{
    // Read before the entry is added: with 3 entries the new one is announced as row 3, the index
    // it then gets.
    const int row = rowCount();
    beginInsertRows({}, row, row);
    FEntries.Add(std::move(aEntry));
    endInsertRows();
}

void TLogModel::Clear()
{
    beginResetModel();
    FEntries.Clear();
    endResetModel();
}

TFontChange TLogModel::CellFont(int aRow, int aColumn, TRgb aText, TRgb aBackground) const
{
    // Stays empty for a row outside the list, so LogCellFont is asked without a level and no entry
    // is read.
    std::optional<int> levelValue;
    if (aRow >= 0 && aRow < rowCount())
        levelValue = static_cast<int>(FEntries[static_cast<std::size_t>(aRow)].Level);
    return LogCellFont(levelValue, static_cast<TLogColumn>(aColumn), aText, aBackground);
}

int TLogModel::rowCount(const QModelIndex& aParent) const
{
    return aParent.isValid() ? 0 : static_cast<int>(FEntries.Count());
}

int TLogModel::columnCount(const QModelIndex& aParent) const
{
    return aParent.isValid() ? 0 : kColumnCount;
}

QVariant TLogModel::data(const QModelIndex& aIndex, int aRole) const
{
    if (aRole != Qt::DisplayRole || !aIndex.isValid() || aIndex.row() >= rowCount())
        return {};
    const TLogEntry& entry = FEntries[static_cast<std::size_t>(aIndex.row())];
    switch (static_cast<TLogColumn>(aIndex.column())) {
    case TLogColumn::lcTime:
        return ToQ(entry.Time);
    case TLogColumn::lcLevel:
        return ToQ(LevelText(entry.Level));
    case TLogColumn::lcItem:
        return ToQ(entry.Item);
    case TLogColumn::lcMessage:
        return ToQ(entry.Message);
    // Given as a number, unlike the level's text in lcLevel.
    case TLogColumn::lcLevelValue:
        return static_cast<int>(entry.Level);
    }
    return {};
}

QVariant TLogModel::headerData(int aSection, Qt::Orientation aOrientation, int aRole) const
{
    if (aOrientation == Qt::Horizontal && aRole == Qt::DisplayRole && aSection >= 0 && aSection < kColumnCount)
        return QString::fromLatin1(kCaptions[aSection]);
    // Row headers and other roles keep Qt's defaults.
    return QAbstractTableModel::headerData(aSection, aOrientation, aRole);
}

Qt::ItemFlags TLogModel::flags(const QModelIndex& aIndex) const
{
    return aIndex.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

}  // namespace Ledgerwick
