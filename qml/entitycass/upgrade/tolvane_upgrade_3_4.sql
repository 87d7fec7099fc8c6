DROP TABLE IF EXISTS "main"."_tb_ChatMessage_old";
ALTER TABLE "main"."tb_ChatMessage" RENAME TO "_tb_ChatMessage_old";
CREATE TABLE "main"."tb_ChatMessage" (
  "Id" CHAR[36],
  "ChatRoomId" CHAR[36],
  "MessageType" INT,
  "Message" TEXT,
  "OrigMessage" TEXT,
  "SenderId" CHAR[36],
  "SenderType" INT,
  "SenderNickName" VARCHAR[255],
  "SendTime" DATETIME,
  "ReceiveTime" DATETIME,
  "MessageState" INT,
  "MsgIsSelf" INT,
  "MsgStamp" NONE,
  "MsgSeq" NONE,
  "MsgRand" NONE,
  PRIMARY KEY ("Id" ASC)
)
;
INSERT INTO "main"."tb_ChatMessage" ("Id", "ChatRoomId", "MessageType", "Message", "OrigMessage", "SenderId", "SenderType", "SenderNickName", "SendTime", "ReceiveTime", "MessageState") SELECT "Id", "ChatRoomId", "MessageType", "Message", "OrigMessage", "SenderId", "SenderType", "SenderNickName", "SendTime", "ReceiveTime", "MessageState" FROM "main"."_tb_ChatMessage_old";
DROP TABLE "main"."_tb_ChatMessage_old";
