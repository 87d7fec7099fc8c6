DROP TABLE IF EXISTS "main"."_tb_File_old";
ALTER TABLE "main"."tb_File" RENAME TO "_tb_File_old";
CREATE TABLE "main"."tb_File" (
  "Id" CHAR[36],
  "StorageId" CHAR[36],
  "RootType" INT,
  "FolderId" CHAR[36],
  "FolderInnerId" VARCHAR[50],
  "FileName" VARCHAR[255],
  "FileSize" INT,
  "FileExt" VARCHAR[255],
  "FileHash" CHAR[40],
  "FileSource" INT,
  "FileUrl" VARCHAR[255],
  "FilePreview" VARCHAR[255],
  "VersionNo" INT,
  "LocalPath" VARCHAT[255],
  "LastModifyDate" DATETIME,
  "LastModifyPersonId" CHAR[36],
  "CreateDate" DATETIME,
  "CreatePersonId" CHAR[36],
  "FileIcon" BLOB,
  "ItemStatus" INT,
  "LocalState" INT,
  "TrasnmisionId" CHAR[36],
  PRIMARY KEY ("Id" ASC)
)
;
INSERT INTO "main"."tb_File" ("Id", "StorageId", "RootType", "FolderId", "FolderInnerId", "FileName", "FileSize", "FileExt", "FileHash", "VersionNo", "LocalPath", "LastModifyDate", "LastModifyPersonId", "CreateDate", "CreatePersonId", "FileIcon", "ItemStatus", "LocalState", "TrasnmisionId") SELECT "Id", "StorageId", "RootType", "FolderId", "FolderInnerId", "FileName", "FileSize", "FileExt", "FileHash", "VersionNo", "LocalPath", "LastModifyDate", "LastModifyPersonId", "CreateDate", "CreatePersonId", "FileIcon", "ItemStatus", "LocalState", "TrasnmisionId" FROM "main"."_tb_File_old";
DROP TABLE "main"."_tb_File_old";
