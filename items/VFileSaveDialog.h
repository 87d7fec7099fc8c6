#pragma once

#include "VFileDialogItem.h"

// Picks a file name to save under with the platform's file dialog.
class VFileSaveDialog : public VFileDialogItem
{
    Q_OBJECT
public:
    using VFileDialogItem::VFileDialogItem;

public slots:
    void accept() override;

protected:
    void configure(QFileDialogOptions& options) const override;
};
