/*
 * Builds one set of catalogs in a workspace tree for the report tests and adds helpers to read
 * expected texts and to render a report as text. The constructor creates catalog Home with disks
 * Alpha and beta, catalog Work with disk Gamma, folders Docs and Music under Alpha, archive
 * PACK.ZIP inside Docs, and six files, keeping a pointer to each so tests can pick items. Text
 * pins the date and time, so its output can be compared byte for byte with a Golden file.
 */
#pragma once
// Catalogs for the report tests: two catalogs with disks, folders, an archive and files whose
// sizes format without a decimal separator, so the expected texts hold in any locale.

#include "CatalogBuilder.h"
#include "TempDir.h"

#include "reports/ReportRows.h"
#include "reports/ReportText.h"
#include "workspace/Workspace.h"

#include <QBuffer>

#include <string>

namespace quorvex::testing
{

class TReportFixture
{
public:
    // b is built from ws.Tree(), so ws must stay declared before b, since members are initialized
    // in declaration order.
    TReportFixture() : b(ws.Tree())
    {
        home = b.Catalog("Home");
        alpha = Disk(home, "Alpha");
        beta = Disk(home, "beta");
        work = b.Catalog("Work");
        gamma = Disk(work, "Gamma");
        docs = b.Folder(alpha, "Docs");
        music = b.Folder(alpha, "Music");
        // PACK.ZIP is a folder node flagged ifArchive, so member, created below it, is a file
        // inside an archive.
        pack = b.Folder(docs, "PACK.ZIP", ifArchive);
        readme = b.File(alpha, "README.TXT", 512, "Read me");
        letter = b.File(docs, "letter.doc", 2048, "To the bank");
        song = b.File(music, "song.mp3", 1024);
        member = b.File(pack, "inner.txt", 100);
        // The description holds a CRLF break, which the tests use for cells of more than one line.
        notes = b.File(beta, "notes.txt", 10240, "First line\r\nSecond line");
        plan = b.File(gamma, "plan.xls", 300);
    }

    static std::string Golden(const std::string& name)
    {
        return ReadFileBytes(std::string(QUORVEX_FIXTURES) + "/reports/" + name);
    }

    static std::string Text(const TReport& report, TTextExportOptions options)
    {
        // These overwrite whatever the caller passed, so the rendered header never depends on the
        // clock.
        options.DateText = QStringLiteral("2026-12-13");
        options.TimeText = QStringLiteral("11:50");
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        WriteReportText(report, options, buffer);
        return buffer.data().toStdString();
    }

    TWorkspace ws;
    TCatalogBuilder b;
    TTreeNode *home, *work, *alpha, *beta, *gamma, *docs, *music, *pack;
    TFileRec *readme, *letter, *song, *member, *notes, *plan;

private:
    // 400 MB with 100 MB free: sizes without decimals.
    TTreeNode* Disk(TTreeNode* catalog, const std::string& name)
    {
        TTreeNode* disk = b.Disk(catalog, name);
        auto* rec = static_cast<TDiskRec*>(disk->Data);
        // A quarter of the clusters are free, which matches the 400 MB total and 100 MB free in
        // the comment above.
        rec->TotalClusters = 102400;
        rec->FreeClusters = 25600;
        return disk;
    }
};

} // namespace quorvex::testing
