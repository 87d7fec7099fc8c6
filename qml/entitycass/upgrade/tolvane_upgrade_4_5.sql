DELETE FROM "main"."tb_ChatMessageIndex" WHERE rowid NOT IN (
  SELECT (SELECT "i".rowid FROM "main"."tb_ChatMessageIndex" AS "i"
          WHERE "i"."PeerId" IS "g"."PeerId" AND "i"."SendDay" IS "g"."SendDay"
          ORDER BY "i"."CacheState" DESC, "i".rowid DESC LIMIT 1)
  FROM (SELECT DISTINCT "PeerId", "SendDay" FROM "main"."tb_ChatMessageIndex") AS "g"
);
CREATE UNIQUE INDEX IF NOT EXISTS "main"."ix_ChatMessageIndex_PeerId_SendDay" ON "tb_ChatMessageIndex" ("PeerId" ASC, "SendDay" ASC);
