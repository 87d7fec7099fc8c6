.pragma library

// Class names of the cloud windows and dialogs.

var ClassName_FrmCloudMain = "FrmCloudMain";
var ClassName_FrmCloudFileInfoProperty = "FrmCloudFileInfoProperty";
var ClassName_FrmPeerInfo = "FrmCloudPeerInfo";
var ClassName_FrmNewItem = "FrmNewItem";
var ClassName_FrmSetting = "FrmCloudSetting";
var ClassName_FrmRemind = "FrmRemind";
var ClassName_FrmShare = "FrmShare";
var ClassName_FrmShareMembers = "FrmShareMembers";
var ClassName_DlgDownloadConfictOption = "DlgDownloadConfictOption";
var ClassName_DlgUploadConfictOption = "DlgUploadConfictOption";
var ClassName_DlgUploadSameOption = "DlgUploadSameOption";
