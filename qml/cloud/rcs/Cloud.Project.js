.pragma library
.import "../../rs/VS.js" as VS
.import "VCloudClassDef.js" as CD

// Class name -> component file of the cloud windows (relative to qml/).

VS.registerComponent(CD.ClassName_FrmCloudMain, "cloud/main/FrmCloudMain.qml");
VS.registerComponent(CD.ClassName_FrmPeerInfo, "cloud/main/head/FrmPeerInfo.qml");
VS.registerComponent(CD.ClassName_FrmSetting, "cloud/main/head/FrmSetting.qml");
VS.registerComponent(CD.ClassName_FrmNewItem, "cloud/main/navigator/FrmNewItem.qml");
VS.registerComponent(CD.ClassName_DlgUploadConfictOption, "cloud/main/filelist/DlgUploadConfictOption.qml");
VS.registerComponent(CD.ClassName_DlgDownloadConfictOption, "cloud/main/filelist/DlgDownloadConfictOption.qml");
VS.registerComponent(CD.ClassName_DlgUploadSameOption, "cloud/main/filelist/DlgUploadSameOption.qml");
VS.registerComponent(CD.ClassName_FrmCloudFileInfoProperty, "cloud/main/filelist/FrmCloudFileInfoProperty.qml");
VS.registerComponent(CD.ClassName_FrmShare, "cloud/main/filelist/FrmShare.qml");
VS.registerComponent(CD.ClassName_FrmShareMembers, "cloud/main/filelist/FrmShareMembers.qml");
VS.registerComponent(CD.ClassName_FrmRemind, "cloud/main/filelist/FrmRemind.qml");
