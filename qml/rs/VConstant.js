.pragma library

// Named constants of the front end. Codes, enumerations and keys are shared
// with the server, the native objects and stored settings: keep names and values.

// Class names of the component factory (registered in Q.Project.js).
var ClassName_FrmLogin = "FrmLogin";
var ClassName_FrmAccountList = "FrmAccountList";
var ClassName_FrmAreaCodeList = "FrmAreaCodeList";
var ClassName_DlgRegisterUser = "DlgRegisterUser";
var ClassName_DlgResetPassword = "DlgResetPassword";
var ClassName_FrmMain = "FrmMain";
var ClassName_FrmCloudAgreement = "FrmCloudAgreement";
var ClassName_FrmUserAgreement = "FrmUserAgreement";
var ClassName_FrmUserAgreement_XS = "FrmUserAgreement_XS";
var ClassName_FrmChatView = "FrmChatView";
var ClassName_FrmContactView = "FrmContactView";
var ClassName_FrmDiscoveryView = "FrmDiscoveryView";
var ClassName_FrmMineView = "FrmMineView";
var ClassName_FrmSpaceView = "FrmSpaceView";
var ClassName_FrmSearchView = "FrmSearchView";
var ClassName_FrmSourceWindow = "FrmSourceWindow";
var ClassName_FrmChatRoomContainer = "FrmChatRoomContainer";
var ClassName_FrmCompanyChatRoom = "FrmCompanyChatRoom";
var ClassName_FrmFriendChatRoom = "FrmFriendChatRoom";
var ClassName_FrmGroupChatRoom = "FrmGroupChatRoom";
var ClassName_FrmProjectChatRoom = "FrmProjectChatRoom";
var ClassName_FrmProjectGroupChatRoom = "FrmProjectGroupChatRoom";
var ClassName_FrmDepartmentChatRoom = "FrmDepartmentChatRoom";
var ClassName_FrmDesktopShareApply = "FrmDesktopShareApply";
var ClassName_FrmChatRoom = "FrmChatRoom";
var ClassName_FrmMsgManageMain = "FrmMsgManageMain";
var ClassName_FrmFaces = "FrmFaces";
var ClassName_FrmImage = "FrmImage";
var ClassName_FrmSelectGroupMember = "FrmSelectGroupMember";
var ClassName_FrmSelectDate = "FrmSelectDate";
var ClassName_FrmMoreProjectList = "FrmMoreProjectList";
var ClassName_FrmProjectCalendar = "FrmProjectCalendar";
var ClassName_FrmSpaceLogs = "FrmSpaceLogs";
var ClassName_FrmCompanyInfo = "FrmCompanyInfo";
var ClassName_FrmCompanyInfo_EE = "FrmCompanyInfo_EE";
var ClassName_DlgUpdate = "DlgUpdate";
var ClassName_FrmFriendInfo = "FrmFriendInfo";
var ClassName_FrmGroupInfo = "FrmGroupInfo";
var ClassName_FrmProjectView = "FrmProjectView";
var ClassName_FrmCompanyView = "FrmCompanyView";
var ClassName_FrmProjectInfo = "FrmProjectInfo";
var ClassName_FrmProjectGroupInfo = "FrmProjectGroupInfo";
var ClassName_FrmProjectManager = "FrmProjectManager";
var ClassName_FrmNewFriend = "FrmNewFriend";
var ClassName_FrmNewProject = "FrmNewProject";
var ClassName_FrmNewGroup = "FrmNewGroup";
var ClassName_FrmTransferProject = "FrmTransferProject";
var ClassName_FrmNewApply = "FrmNewApply";
var ClassName_FrmTolvaneAllocation = "FrmTolvaneAllocation";
var ClassName_DlgQRCode = "DlgQRCode";
var ClassName_FrmUserInfo = "FrmUserInfo";
var ClassName_FrmForwardInfo = "FrmForwardInfo";
var ClassName_DlgImage = "DlgImage";
var ClassName_FrmMemberInfo = "FrmMemberInfo";
var ClassName_FrmCloseMainPanel = "FrmCloseMainPanel";
var ClassName_FrmSelectCompany = "FrmSelectCompany";
var ClassName_FrmMainPanelSetting = "FrmMainPanelSetting";
var ClassName_FrmNetworkWatcher = "FrmNetworkWatcher";
var ClassName_VUserInfoEdit = "VUserInfoEdit";
var ClassName_FrmUserHeadImage = "FrmUserHeadImage";
var ClassName_DlgModifyPassword = "DlgModifyPassword";
var ClassName_DlgModifyAccount = "DlgModifyAccount";
var ClassName_DlgInvitationCode = "DlgInvitationCode";
var ClassName_DlgRemarkName = "DlgRemarkName";
var ClassName_DlgRemarkInfo = "DlgRemarkInfo";
var ClassName_DlgGroupName = "DlgGroupName";
var ClassName_DlgMemberRemarkName = "DlgMemberRemarkName";
var ClassName_FrmPeerList = "FrmPeerList";
var ClassName_FrmFilterPeerList = "FrmFilterPeerList";
var ClassName_VCompanyAppsView = "VCompanyAppsView";
var ClassName_VCompanyContactsView = "VCompanyContactsView";
var ClassName_VCompanyDocumentsView = "VCompanyDocumentsView";
var ClassName_VCompanyExternalContactsView = "VCompanyExternalContactsView";
var ClassName_VCompanyInfoView = "VCompanyInfoView";
var ClassName_VProjectInfo = "VProjectInfo";
var ClassName_VProjectMember = "VProjectMember";
var ClassName_VProjectMemo = "VProjectMemo";
var ClassName_VProjectLive = "VProjectLive";
var ClassName_VProjectInfoView = "VProjectInfoView";
var ClassName_VProjectInfoView_XS = "VProjectInfoView_XS";
var ClassName_VProjectInfoEdit = "VProjectInfoEdit";
var ClassName_VProjectInfoEdit_XS = "VProjectInfoEdit_XS";
var ClassName_VCustomerInfoView = "VCustomerInfoView";
var ClassName_FrmReminderMessage = "FrmReminderMessage";
var ClassName_DlgAddOrEditProjectGroup = "DlgAddOrEditProjectGroup";
var ClassName_DlgModifyProjectState = "DlgModifyProjectState";
var ClassName_DlgProjectGroupPeerInfo = "DlgProjectGroupPeerInfo";
var ClassName_FrmSelectPeer = "FrmSelectPeer";
var ClassName_DlgAddOrEditProjectMemo = "DlgAddOrEditProjectMemo";
var ClassName_DlgAddOrEditProjectLive = "DlgAddOrEditProjectLive";
var ClassName_FrmProjectMemoDetail = "FrmProjectMemoDetail";
var ClassName_FrmProjectLiveDetail = "FrmProjectLiveDetail";
var ClassName_VProjectView = "VProjectView";
var ClassName_VProjectEdit = "VProjectEdit";
var ClassName_VContactView = "VContactView";
var ClassName_VContactEdit = "VContactEdit";
var ClassName_VMoreView = "VMoreView";
var ClassName_VMoreEdit = "VMoreEdit";
var ClassName_DlgSourceType = "DlgSourceType";
var ClassName_DlgSelectProjectGroupMember = "DlgSelectProjectGroupMember";
var ClassName_DlgSelectMembers = "DlgSelectMembers";
var ClassName_FrmApplyMain = "FrmApplyMain";
var ClassName_DlgMessageBox = "DlgMessageBox";
var ClassName_DlgTextView = "DlgTextView";
var ClassName_DlgCalendar = "DlgCalendar";
var ClassName_FrmSoftKeyboard = "FrmSoftKeyboard";
var ClassName_FrmSoftKeyboardButton = "FrmSoftKeyboardButton";
var ClassName_VProjectFile = "VProjectFile";
var ClassName_VCompanyFileView = "VCompanyFileView";
var ClassName_DlgExternalContactsDetails = "DlgExternalContactsDetails";
var ClassName_VCustomerInfoEdit = "VCustomerInfoEdit";

// Result codes (server "Code" and client codes)
var RESULT_SUCCESS = 0;
var RESULT_ERROR = -1;
var RESULT_VERSIONINVALID = 5;
var RESULT_UPLOADFILEERROR = 6;
var RESULT_STORAGENOTACTIVE = 7;
var RESULT_SPACENOTENOUGH = 8;
var RESULT_NOTPERMISSION = 9;
var RESULT_DATANOTEXISTS = 1009;
var RESULT_EXCEPTION = 990;
var RESULT_TIMEOUT = 991;
var RESULT_PARAM_NOTEXIST = 995;
var RESULT_PARAM_INVALIDDATATYPE = 996;
var RESULT_SERVICENOTEXIST = 1001;
var RESULT_PARAMISNOTJSONFORMAT = 1002;
var RESULT_PARAMISINVALID = 1003;
var RESULT_RUNSERVICEFAILUER = 1004;
var RESULT_USERNOTEXIST = 1005;
var RESULT_USERACCOUNTSETTED = 1006;
var RESULT_NOTENTITIES = 1007;
var RESULT_NOENTITY = 1008;
var RESULT_MOBILEPHONEEXIST = 1009;
var RESULT_ACCOUNTEXIST = 1010;
var RESULT_MOBILEPHONENOTEXIST = 1011;
var RESULT_NOTDATABASEDATA = 1012;
var RESULT_NODELETEDATABASEDATA = 1013;
var RESULT_NOTROW = 1014;
var RESULT_DATASETSISEMPTY = 1015;
var RESULT_VERIFYAPPLYPASSEDEXIST = 1016;
var RESULT_CHATAVISCOLEED = 1017;
var RESULT_MESSAGEAPPLYPASSEDEXIST = 1018;
var RESULT_DATABASEDATAFAILURE = 1019;
var RESULT_SHORTMESSAGESENDFAILURE = 1020;
var RESULT_SHORTMESSAGEVALIDATIONTIMEOUT = 1021;
var RESULT_FILETYPEINCORRECTNESS = 1023;
var RESULT_NOTUSERMOBILEPHONEDATA = 1024;
var RESULT_TOKENNOTEXIST = 1025;
var RESULT_INVITATIONCODE_USED = 1026;
var RESULT_NOTSPACEMEMBER = 1027;
var RESULT_SPACEEXISTS = 1028;
var RESULT_FRIENDSALREADYEXIST = 1029;
var RESULT_ACCOUNT_NOTLEGAL = 2033;

// Verification-code kinds
var VerifyType_Register = 1;
var VerifyType_Login = 2;
var VerifyType_ResetPassword = 3;

// Chat message types
var MessageType_Text = 1;
var MessageType_Sound = 2;
var MessageType_Image = 3;
var MessageType_Face = 4;
var MessageType_File = 5;
var MessageType_System = 6;
var MessageType_Other = 7;
var MessageType_Custom = 8;

// Message read state
var MESSAGESTATE_UNREAD = 0;
var MESSAGESTATE_READ = 1;

// Message cache source
var CacheSource_Server = 1;
var CacheSource_Local = 2;

// Dictionary group titles
var Dictionary_UserRole = "用户角色";
var Dictionary_WorkLife = "工作年限";
var Dictionary_DecorateMode = "装修方式";
var Dictionary_HouseType = "户型";
var Dictionary_ProjectType = "项目类型";
var Dictionary_ProjectStyle = "装修风格";
var Dictionary_ProjectState = "项目状态";
var Dictionary_ProjectSource = "项目来源";
var Dictionary_BuildingType = "房屋类型";
var Dictionary_DecorateType = "装修类型";
var Dictionary_SigningType = "签单方式";

// Message-box icons
var MessageBoxIcon_NoIcon = 0;
var MessageBoxIcon_Question = 1;
var MessageBoxIcon_Information = 2;
var MessageBoxIcon_Warning = 3;
var MessageBoxIcon_Critical = 4;
var MessageBoxIconSource_Question = "qrc:/resources/images/MessageBox_question.png";
var MessageBoxIconSource_Information = "qrc:/resources/images/MessageBox_information.png";
var MessageBoxIconSource_Warning = "qrc:/resources/images/MessageBox_warning.png";
var MessageBoxIconSource_Critical = "qrc:/resources/images/MessageBox_critical.png";

// Message-box buttons (the values of Qt's standard buttons; combined by addition or bitwise or)
var MessageBoxButton_NoButton = 0;
var MessageBoxButton_OK = 0x400;
var MessageBoxButton_Save = 0x800;
var MessageBoxButton_Open = 0x2000;
var MessageBoxButton_Yes = 0x4000;
var MessageBoxButton_No = 0x10000;
var MessageBoxButton_Close = 0x200000;
var MessageBoxButton_Cancel = 0x400000;
var MessageBoxButton_Discard = 0x800000;
var MessageBoxButton_Help = 0x1000000;
var MessageBoxButton_Apply = 0x2000000;
var MessageBoxButton_Edit = 0x4000000;
var MessageBoxButton_EditCancel = 0x8000000;

// Message-box button captions
var MessageBoxButtonText_OK = "确认";
var MessageBoxButtonText_Save = "保存";
var MessageBoxButtonText_Open = "打开";
var MessageBoxButtonText_Yes = "是";
var MessageBoxButtonText_No = "否";
var MessageBoxButtonText_Close = "关闭";
var MessageBoxButtonText_Cancel = "取消";
var MessageBoxButtonText_Discard = "放弃";
var MessageBoxButtonText_Help = "帮助";
var MessageBoxButtonText_Apply = "应用";
var MessageBoxButtonText_Edit = "修改";
var MessageBoxButtonText_EditCancel = "不修改";

// Desktop-share state
var ShareState_None = 0;
var ShareState_Sending = 1;
var ShareState_Sender = 2;
var ShareState_Receiving = 3;
var ShareState_Receiver = 4;
var ShareStatus_Prepare = 0;
var ShareStatus_Accept = 1;
var ShareStatus_Start = 2;
var GroupMemberState_None = 0;
var GroupMemberState_Accept = 1;
var GroupMemberState_EnterRoom = 2;
var DesktopShare_Group_Enable = false;

// Application kinds
var ApplyType_UserToUser = 1;
var ApplyType_CompanyToUser = 2;
var ApplyType_ProjectToUser = 3;
var ApplyType_GroupToUser = 4;
var ApplyType_UserToCompany = 5;
var ApplyType_UserToProject = 6;

// Inner-message codes (pushed by the server, dispatched by the facade, subsystem 5)
var MessageCode_FriendRemove = "F001";
var MessageCode_FriendModify = "F002";
var MessageCode_FriendRemarkModify = "F003";
var MessageCode_FriendFaceImageModify = "F004";
var MessageCode_FriendApply = "F101";
var MessageCode_FriendApplyAccept = "F102";
var MessageCode_BlackContactAdd = "F201";
var MessageCode_BlackContactRemove = "F202";
var MessageCode_GroupCreate = "G001";
var MessageCode_GroupDelete = "G002";
var MessageCode_GroupModify = "G003";
var MessageCode_GroupMemberKick = "G004";
var MessageCode_GroupMemberQuit = "G005";
var MessageCode_GroupMemberModify = "G006";
var MessageCode_GroupInvite = "G101";
var MessageCode_ProjectDelete = "P001";
var MessageCode_ProjectModify = "P002";
var MessageCode_ProjectModifyRole = "P003";
var MessageCode_ProjectMemberKick = "P004";
var MessageCode_ProjectMemberQuit = "P005";
var MessageCode_ProjectMemberModify = "P006";
var MessageCode_ProjectCreate = "P007";
var MessageCode_ProjectGroupDelete = "P010";
var MessageCode_ProjectGroupModify = "P011";
var MessageCode_ProjectGroupCreate = "P012";
var MessageCode_ProjectTransfer = "P013";
var MessageCode_ProjectApply = "P101";
var MessageCode_ProjectApplyAccept = "P102";
var MessageCode_ProjectInvite = "P103";
var MessageCode_ProjectInviteAccept = "P104";
var MessageCode_CompanyDelete = "C001";
var MessageCode_CompanyModify = "C002";
var MessageCode_CompanyModifyRole = "C003";
var MessageCode_CompanyMemberKick = "C004";
var MessageCode_CompanyMemberQuit = "C005";
var MessageCode_CompanyMemberModify = "C006";
var MessageCode_CompanyApply = "C101";
var MessageCode_CompanyApplyAccept = "C102";
var MessageCode_CompanyInvite = "C103";
var MessageCode_CompanyInviteAccept = "C104";
var MessageCode_DesktopShareApply = "R001";
var MessageCode_DesktopShareApplyAccept = "R002";
var MessageCode_DesktopShareApplyReject = "R003";
var MessageCode_DesktopShareAbort = "R004";
var MessageCode_DesktopShareClose = "R005";

// Misc
var UNDEFINED = undefined;
var ProjectAttention_display = 1;
var ProjectAttention_undisplay = 0;

// Contact-list group names
var STRING_PEERGROUPNAME_MYFRIEND = "我的朋友";
var STRING_PEERGROUPNAME_MYGROUP = "我的群聊";
var STRING_PEERGROUPNAME_MYCOMPANY = "我的公司";
var STRING_PEERGROUPNAME_BLACKCONTACT = "黑名单";

// Fonts
var FontPointSize_8 = 8;
var FontPointSize_9 = 9;
var FontPointSize_10 = 10;
var FontFamily_simsun = "微软雅黑";
var FontLetterSpacing = 1;

// Input limits
var MAX_LENGTH_INTEGER = 10;
var MAX_LENGTH_COMMON = 30;
var MAX_LENGTH_MEMO = 250;
var MAX_LENGTH_SIGNATURE = 50;
var MAX_LENGTH_ADDRESS = 250;
var MAX_LENGTH_GROUPNAME = 30;
var MAX_LENGTH_SENDTEXT = 4096;
var STRING_ERROR_MAX_SENDTEXT_LENGTH = "发送消息内容过长,目前支持最大4096个字符";
var MAX_LENGTH_MEMOTITLE = 50;
var CHATROOM_MAXINPUTTEXTCOUNT = 4500;
var ACCOUNT_MIN_LENGTH = 6;
var ACCOUNT_MAX_LENGTH = 30;
var INVITATIONCODE_MAX_LENGTH = 6;
var PASSWORD_MIN_LENGTH = 6;
var PASSWORD_MAX_LENGTH = 20;
var PROJECTGROUPNAME_MAX_LENGTH = 15;
var PROJECTGROUPBRIEFNAME_MAX_LENGTH = 2;

// Project states
var PROJECTSTATE_INTENTIONING = 1;
var PROJECTSTATE_DESIGNING = 2;
var PROJECTSTATE_BUILDING = 3;
var PROJECTSTATE_DELETEMARK = 99;

// Window and dialog sizes (pixels)
var DIALOG_GROUPHEIGHT = 560;
var DIALOG_GROUPWIDTH = 480;
var DIALOG_PROJECTHEIGHT = 600;
var DIALOG_PROJECTWIDTH = 720;
var DIALOG_GROUPHEIGHT_ToP = 170;
var DIALOG_PEERHEIGHT = 450;
var DIALOG_PEERWIDTH = 400;
var DIALOG_PEERHEIGHT_ToP = 100;
var MESSAGEBOX_WIDTH = 330;
var MESSAGEBOX_HEIGHT = 200;
var AGREEMENT_WIDTH = 640;
var AGREEMENT_HEIGHT = 480;
var DIALOG_SPACE_WIDTH = 500;
var DIALOG_SPACE_HEIGHT = 550;
var PROGRAME_DESIGN_SCREENWIDTH = 1920;
var PROGRAME_DESIGN_SCREENHEIGHT = 1080;

// Title bars and buttons (pixels)
var Dialog_TitleHeigt = 30;
var Dialog_IconeHeigt = 16;
var Dialog_IconeWidth = 16;
var Dialog_IconeTopMargin = 5;
var Dialog_IconeLeftMargin = 10;
var Dialog_TextLeftMargin = 5;
var Dialog_RightTopButton_Height = 28;
var Dialog_RightTopButton_Width = 28;
var Button_Height = 25;
var Button_Width_80 = 80;
var Button_Width_100 = 100;
var Button_Rectangle_Height = 40;
var Button_RightMargin = 10;
var Button_RightMargin_20 = 20;
var Button_RightSpacing = 10;
var TextEdit_Height = 25;
var ScrollView_Width = 10;
var Rectangle_Radius = 3;
var Button_Radius = 3;
var SHAREMSG_Radius = 10;
var PASSWORD_WIDTH = 200;
var PASSWORD_HEIGHT = 20;
var ChatImgSize = 36;

// Margins (pixels)
var TOP_MARGIN = 10;
var LEFT_MARIN = 30;
var LEFT_MARIN_DISPLAYITEM = 10;
var RIGHT_MARIN = 30;
var RIGHT_MARIN_DISPLAYITEM = 10;
var BOTTOM_MARGIN = 20;

// Shared-card messages
var SHARE_IMG_WIDTH = 50;
var SHARE_IMG_HEIGHT = 50;
var SHARE_MSG_RECT_BORDER_COLOR = "#e4e1e1";
var SHARE_MSG_RECT_BORDER_WIDTH = 1;
var SHARE_MSG_RECT_WIDTH = 270;
var SHARE_MSG_STRING_LOADING = "正在加载中...";
var SHARE_MSG_STRING_COLOR = "#4A9BFF";

// Space queries (condition texts sent to the server)
var SPACE_LIMIT_CONDITIONS = "(browsingtype = 1 or browsingtype =4) order by createdate desc limit 0,10";
var SPACE_GETALL_CONDITIONS = "order by createdate desc";

// Icons
var ICONSOURCE_MASK = "qrc:/resources/images/bit.bmp";
var ICONSOURCE_SPACE = "qrc:/resources/images/space.png";
var ProductLogo3 = "qrc:/resources/images/tolvanelogo3.png";

// Contact-list groups
var PeerGroupState_Unfold = "unfold";
var PeerGroupState_Close = "close";

// Record states
var RecordState_Loaded = 0;
var RecordState_Insert = 1;
var RecordState_Update = 2;
var RecordState_Delete = 3;

// Member types
var MemberType_InformalityCommon = 0;
var MemberType_Common = 1;
var MemberType_Admin = 2;
var MemberType_SuperAdmin = 3;
var MemberType_DEPARTMENT = 5;
var MemberType_COMPANY = 6;
var MemberType_ENGINEER_MANAGER = 8;

// Project member types
var PROJECT_MEMBERTYPE_CONTACTS = 0;
var PROJECT_MEMBERTYPE_MEMBER = 1;
var PROJECT_MEMBERTYPE_ADMIN = 2;
var PROJECT_MEMBERTYPE_SUPERADMIN = 3;
var PROJECT_MEMBERTYPE_GUEST = 4;
var PROJECT_MEMBERTYPE_DEPARTMENT = 5;
var PROJECT_MEMBERTYPE_COMPANY = 6;
var PROJECT_MEMBERTYPE_ENGINEER_MANAGER = 8;
var PROJECT_MEMBERTYPE_UNDEFINED = 99;

// Chat history
var CHATMESSAGE_SHOWCOUNT = 20;
var MemoCount = 10;

// QR-code kinds
var QRTYPE_PERSON = 1;
var QRTYPE_PROJECT = 2;
var QRTYPE_COMPANY = 3;
var QRTYPE_SPACE = 4;

// Cloud folder types
var CLOUD_FOLDERTYPE_ROOT = 1;
var CLOUD_FOLDERTYPE_STORAGEROOT = 2;
var CLOUD_FOLDERTYPE_PERSONALROOT = 3;
var CLOUD_FOLDERTYPE_PROJECTROOT = 4;
var CLOUD_FOLDERTYPE_COMPANYROOT = 5;
var CLOUD_FOLDERTYPE_DEPARTMENTROOT = 6;
var CLOUD_FOLDERTYPE_FRIENDSHAREROOT = 7;
var CLOUD_FOLDERTYPE_PROJECTMOREROOT = 11;
var CLOUD_FOLDERTYPE_PROJECT = 12;
var CLOUD_FOLDERTYPE_PROJECTTOP = 21;
var CLOUD_FOLDERTYPE_DEPARTMENT = 22;
var CLOUD_FOLDERTYPE_COMMON = 99;

// Cloud local state
var LOCALSTATE_SYNCHRONIZED = 0;
var LOCALSTATE_LOCALCREATED = 1;
var LOCALSTATE_TXUPLOADFAIL = 2;
var LOCALSTATE_MODIFIED = 3;
var LOCALSTATE_EXPIRED = 4;
var LOCALSTATE_CONFLICT = 5;

// Cloud items
var ITEMTYPE_FOLDER = 1;
var ITEMTYPE_FILE = 2;
var ITEMTYPE_OTHER = 3;
var ItemStatus_None = 0;
var ItemStatus_Downloading = 1;
var ItemStatus_Uploading = 2;
var ItemStatus_DownloadFail = 3;
var ItemStatus_UploadFail = 4;
var ItemStatus_DownloadHashCoding = 5;
var ItemStatus_UploadHashCoding = 6;
var ItemStatus_DownloadStop = 7;
var ItemStatus_WaitingUpload = 8;

// Cloud storage
var STORAGESTATUS_INIT = 1;
var STORAGESTATUS_LOADING = 2;
var STORAGESTATUS_LOADED = 3;
var STORAGESTATUS_SYNCHING = 4;
var STORAGESTATUS_SYNCHRONIZED = 5;
var LoadState_Empty = 0;
var LoadState_Waiting = 1;
var LoadState_Loading = 2;
var LoadState_Loaded = 3;
var LoadState_Blocked = 4;
var STORAGESTATE_CLOSE = 0;
var STORAGESTATE_ACITVE = 1;
var LinkState_Inner = 0;
var LinkState_External = 1;

// New-file names (name and suffix pairs)
var DEFAULTNEWFOLDERNAME = "文件夹";
var DEFAULTNEWFILEDOCNAME = "文本文档";
var DEFAULTNEWFILEDOCNAMESUFFIX = ".txt";
var DEFAULTNEWBMPNAME = "位图图像";
var DEFAULTNEWBMPNAMESUFFIX = ".bmp";
var DEFAULTNEWZIPPEDFILENAME = "压缩的(zippped)文件";
var DEFAULTNEWZIPPEDFILENAMESUFFIX = ".zip";
var DEFAULTNEWRARFILENAME = "压缩的(Rar)文件";
var DEFAULTNEWRARFILENAMESUFFIX = ".rar";
var DEFAULTNEWMICROSOFTWORDNAME = "MicrosoftWord 文档";
var DEFAULTNEWMICROSOFTWORDNAMESUFFIX = ".docx";
var DEFAULTNEWOLDMICROSOFTWORDNAME = "MicrosoftWord97-2003文档";
var DEFAULTNEWOLDMICROSOFTWORDNAMESUFFIX = ".doc";
var DEFAULTNEWMICROSOFTPOWERPOINTNAME = "Microsoft PowerPoint 2007 幻灯片";
var DEFAULTNEWMICROSOFTPOWERPOINTNAMESUFFIX = ".pptx";
var DEFAULTNEWOLDMICROSOFTPOWERPOINTNAME = "Microsoft PowerPoint 97-2003 演示文稿";
var DEFAULTNEWOLDMICROSOFTPOWERPOINTNAMESUFFIX = ".ppt";
var DEFAULTNEWRTFDOCNAME = "RTF 文档";
var DEFAULTNEWRTFDOCNAMESUFFIX = ".rtf";
var DEFAULTNEWMICROSOFTEXCELNAME = "Microsoft Excel 工作表";
var DEFAULTNEWMICROSOFTEXCELNAMESUFFIX = ".xlsx";
var DEFAULTNEWOLDMICROSOFTEXCELNAME = "Microsoft Excel 97-2003 工作表";
var DEFAULTNEWOLDMICROSOFTEXCELNAMESUFFIX = ".xls";

// New-file types
var NewFileType_Txt = 0;
var NewFileType_Zip = 1;
var NewFileType_PPt = 2;
var NewFileType_PPtx = 3;
var NewFileType_Rar = 4;
var NewFileType_Bmp = 5;
var NewFileType_Doc = 6;
var NewFileType_Docx = 7;
var NewFileType_Xls = 8;
var NewFileType_Xlsx = 9;
var NewFileType_Rtf = 10;

// Cloud views
var CloudUriType_Tree = 0;
var CloudUriType_Navigator = 1;
var CloudUriType_Folder = 2;
var Search_On = 1;
var Search_Off = 0;
var CLOUD_MENUTYPE_SHOWMODEL = 1;
var CLOUD_MENUTYPE_ORDERFIELD = 2;
var CLOUD_MENUTYPE_ORDERMODE = 3;
var CLOUD_SHOWMODEL_ICON = 1;
var CLOUD_SHOWMODEL_BIGICON = 2;
var CLOUD_SHOWMODEL_MAXICON = 3;
var CLOUD_SHOWMODEL_DETAIL = 4;
var CLOUD_ORDERFIELD_NAME = 1;
var CLOUD_ORDERFIELD_SIZE = 2;
var CLOUD_ORDERFIELD_EXTNAME = 3;
var CLOUD_ORDERFIELD_MODIFYDATE = 4;
var CLOUD_ORDERMODE_ASC = 0;
var CLOUD_orderMode_DESC = 1;
var SHOWMENUFROM_TREEVIEW = "treeView";
var SHOWMENUFROM_FILE = "file";
var SHOWMENUFROM_FOLDER = "folder";
var SHOWMENUFROM_PARENTFOLDER = "parentFolder";
var SHOWMENUFROM_MULTIPLE = "multiple";

// Web application codes
var APPCODE_XMGL = "XMGL";
var APPCODE_SJSKJ = "SJSKJ";
var APPCODE_ZAD = "ZAD";
var APPCODE_VADI = "VADI";
var APPCODE_SZ = "SZ";
var APPCODE_XMRL = "XMRL";
var APPCODE_XHB = "XHB";
var APPCODE_BB = "BB";
var APPCODE_GSGL = "GSGL";

// Company applications
var COMPANY_APP_RB = "RB";
var COMPANY_APP_ZB = "ZB";
var COMPANY_APP_YB = "YB";
var COMPANY_APP_ZZJG = "SZZX_ZZJG";
var COMPANY_APP_WBLXR = "WBLXR";
var COMPANY_APP_GSTXL = "GSTXL";
var COMPANY_APP_VADI = "VADI";
var COMPANY_APP_XMGL = "XMGL";
var COMPANY_APP_WDGL = "WDGL";
var APP_SOURCETYPE_PERSONAL = 1;
var APP_SOURCETYPE_ENTERPRISE = 2;
var APP_SOLUTIONCODE_QYB = "QYB";
var APP_SOLUTIONCODE_CLNZYB = "CLNZYB";
var APP_SOLUTIONCODE_QYBRLC = "QYBRLC";

// Cloud sharing
var SHARETARGETTYPE_MEMBER = 1;
var SHARETARGETTYPE_GROUP = 2;
var SHARETARGETTYPE_PROJECT = 3;
var SHARETMODE_ALL = -1;
var SHARETMODE_NO = 0;
var SHARETMODE_READ = 1;
var SHARETMODE_WRITE = 2;
var FOLDERSTATE_NORMAL = 0;
var FOLDERSTATE_SHARED = 1;
var FOLDERSTATE_BESHAREDROOT = 3;
var FOLDERSTATE_BESHAREDCHILD = 4;

// Transfer conflict choices
var UPLOADCONFICTOPTION_UPLOAD = 1;
var UPLOADCONFICTOPTION_CANCEL = 2;
var UPLOADCONFICTOPTION_BACKUP = 3;
var DOWNLOADCONFICTOPTION_OVERRIDE = 1;
var DOWNLOADCONFICTOPTION_CANCEL = 2;
var DOWNLOADCONFICTOPTION_BACKUP = 3;
var CLOUDITEM_OPTION_SKIP = 0;
var CLOUDITEM_OPTION_REPLACE = 1;
var CLOUDITEM_OPTION_MOVEANDRENAME = 2;
var CLOUDITEM_OPTION_USERCONFIRM = 3;
var CLOUDITEMCONFLICSOURCE_DRAG = 1;
var CLOUDITEMCONFLICSOURCE_PASTE = 2;
var CLOUDITEMCONFLICSOURCE_UPLOAD = 3;
var CLOUDITEMCONFLICSOURCE_DRAGUPLOAD = 4;
var CLOUDITEMCONFLICSOURCE_LOCAL = 5;
var CLOUDITEMCONFLICSOURCE_PASTEUPLOAD = 6;
var CLOUDITEMCONFLICSOURCE_DOWNLOADMULTIFILES = 7;

// Project list order
var PROJECT_ORDERFIELD_CREATEDATE = 1;
var PROJECT_ORDERFIELD_STATE = 2;
var PROJECT_ORDERFIELD_NAME = 3;

// Window settings keys (values kept through the facade's setValue)
var MARKMAINWINDOWWIDTH = "mainWindowWidth";
var MARKMAINWINDOWHEIGHT = "mainWindowHeight";
var MARKCLOUDMAINWINDOWWIDTH = "cloudMainWindowWidth";
var MARKCLOUDMAINWINDOWHEIGHT = "cloudMainWindowHeight";
var MARKCLOUDMAINWINDOWACTIALX = "cloudMainWindowX";
var MARKCLOUDMAINWINDOWACTIALY = "cloudMainWindowY";
var MARKCLOUDMAINWINDOWVISIBILITY = "cloudMainWindowVisibility";
var MARKMOREPROJECTWINDOWWIDTH = "moreProjectWindowWidth";
var MARKMOREPROJECTWINDOWHEIGHT = "moreProjectWindowHeight";
var MARKMOREPROJECTWINDOWVISIBILITY = "moreProjectWindowVisibility";
var LOCALCONFIG_SENDMESSAGEWHEREWRITEMEMO = "SendMessageWhereWriteMemo";

// Offline messages
var OFFLINE_ERROR = "您已处于离线状态,请检查网络连接";
var OFFLINE_SENDFILEDENY = "连接服务器失败,无法发送文件";
var OFFLINE_TITLE = "操作失败";

// City levels
var CITYTYPE_PROVINCE = 1;
var CITYTYPE_CITY = 2;
var CITYTYPE_AREA = 3;

// Project groups
var PROJECTGROUP_INNERCODE_OTHER = "";
var PROJECTGROUP_INNERCODE_OWNER = "1";
var PROJECTGROUP_INNERCODE_JOB = "2";
var ProjectBelongTo_Self = 1;
var ProjectBelongTo_Company = 2;

// Custom message codes
var CUSTOMMESSAGECODE_PERSONID = 1;
var CUSTOMMESSAGECODE_MEMORANDUM = 2;
var CUSTOMMESSAGECODE_PUSHMESSAGE = 3;
var CUSTOMMESSAGECODE_SPACEID = 4;
var CUSTOMMESSAGECODE_COMPANYID = 5;
var CUSTOMMESSAGECODE_REMIND = 6;
var CUSTOMMESSAGECODE_SHAREURL = 7;

// Project main roles (home decoration)
var PROJECTROLECODE_OWNER = "Onwer";
var PROJECTROLECODE_DESIGNER = "Tolvane";
var PROJECTROLECODE_PROJECTMANAGER = "ProjectManager";
var PROJECTROLECODE_SUPERVISION = "Supervision";
var PROJECTROLECODE_CUSTOMERSERVICE = "CustomerService";
var PROJECTROLE_OWNER = "业主";
var PROJECTROLE_DESIGNER = "设计师";
var PROJECTROLE_PROJECTMANAGER = "项目经理";
var PROJECTROLE_SUPERVISION = "监理";
var PROJECTROLE_CUSTOMERSERVICE = "客服";

// Project main roles (renovation industry)
var PROJECTROLECODE_XS_PROJECTMANAGER = "ProjectManager";
var PROJECTROLECODE_XS_DESIGNER = "Designer";
var PROJECTROLECODE_XS_CONSTRUCTOR = "Constructor";
var PROJECTROLECODE_XS_SUPERVISOR = "Supervisor";
var PROJECTROLECODE_XS_INVESTMENTSUPERVISION = "InvestmentSupervision";
var PROJECTROLE_XS_PROJECTMANAGER = "项目主管";
var PROJECTROLE_XS_DESIGNER = "设计";
var PROJECTROLE_XS_CONSTRUCTOR = "施工方";
var PROJECTROLE_XS_SUPERVISOR = "监理方";
var PROJECTROLE_XS_INVESTMENTSUPERVISION = "投资监理";

// Sizes in bytes
var KB = 1024;
var MB = 1048576;
var GB = 1073741824;

// File transfer texts
var ERROR_MAX_SIZE_25M = "最大只能发送25M的文件";
var ERROR_MIN_SIZE = "无法发送空文件";
var ERROR_DIR_NOT_AVAILABLE = "无法发送文件夹";
var ERROR_CHATROOM_ISTRASFERING = "聊天室正在传送文件,请等待";
var ERROR_LOCALFILE_NOT_EXISTS = "本地文件不存在或已被删除";
var ERROR_OPEN_FAIL = "打开文件失败";
var ERROR_UPLOAD_MAXSIZE_100M = "最大只能上传100M的文件";
var ERROR_UPLOAD_EMPTY = "空文件不能上传";

// File transfer states
var FILESTATE_NONE = 0;
var FILESTATE_RECVERROR = 1;
var FILESTATE_RECVD = 2;
var FILESTATE_NOT_RECV = 3;
var FILESTATE_RECVING = 4;
var SEND_FILE = 0;
var RECV_FILE = 1;
var SHARE_DOWNLOAD = 2;

// Start date
var STARTDATE = "999";

// Tabs
var TAB_PROJECT_INFO = 0;
var TAB_PROJECT_MEMBER = 1;
var TAB_PROJECT_MEMO = 2;
var TAB_PROJECT_LIVE = 3;
var TAB_PROJECT_File = 4;
var TAB_COMPANY_INFO = 0;
var TAB_COMPANY_CONTACTS = 1;
var TAB_COMPANY_EXTERNALCONTACTS = 2;
var TAB_COMPANY_DOCUMENT = 3;
var TAB_COMPANY_FILE = 4;
var TAB_PROJECTVIEW_PROJECT = 0;
var TAB_PROJECTVIEW_CONTACT = 1;
var TAB_PROJECTVIEW_MORE = 2;
var MAINTAB_INDEX_COMPANY = 0;
var MAINTAB_INDEX_PROJECT = 1;
var MAINTAB_INDEX_CHAT = 2;
var MAINTAB_INDEX_CONTACT = 3;
var MAINTAB_INDEX_SPACE = 4;
var MAINTAB_INDEX_MINE = 5;
var MAINTAB_COMPANY = "工作";
var MAINTAB_PROJECT = "项目";
var MAINTAB_CHAT = "对话";
var MAINTAB_CONTACT = "通讯录";
var MAINTAB_SPACE = "空间";
var MAINTAB_MINE = "我的";
var CONTACTTAB_INDEX_FIREND = 0;
var CONTACTTAB_INDEX_GROUP = 1;
var CONTACTTAB_INDEX_COMPANY = 2;
var MINETAB_INDEX_MINE = 0;
var MINETAB_INDEX_SPACE = 1;
var SPACETAB_INDEX_MANAGER = 0;
var SPACETAB_INDEX_ATTENTION = 1;

// Sign-in of records
var ISNEEDSIGN_FALSE = 0;
var ISNEEDSIGN_TRUE = 1;
var SIGNSTATE_UNSIGN = 2;
var SIGNSTATE_SIGN = 1;

// Posts
var PostType_PostThumb = 1;
var PostType_Post = 2;

// Project record sources
var PROJECT_SOURCETYPE_MEMO = 1;
var PROJECT_SOURCETYPE_LIVE = 2;
var PROJECT_SOURCETYPE_Backlog = 10;
var PROJECT_SOURCETYPE_DocumentLibrary = 11;
var PROJECT_SOURCETYPE_JOURNAL = 13;
var PROJECT_SOURCETYPE_WEEKLY = 14;
var PROJECT_SOURCETYPE_MONTHLY = 15;
var PROJECT_SOURCETYPE_NOTICEMEMO = 16;

// Faces
var FACETYPE_SMALL = "_small";

// Industry codes (the application object's industry)
var INDUSTRYCODE_JZHY = "JZHY";
var INDUSTRYCODE_XSHY = "XSHY";
var INDUSTRYCODE_YLHY = "YLHY";

// Project file views
var PROJECTFILEMODE_PROJECT = 0;
var PROJECTFILEMODE_CLOUD = 1;
var PROJECTFILEMODE_REMIND = 2;
var PROJECTFILEMODE_COMPANY = 3;

// Clipboard content
var CLIPBOARDTYPE_TEXT = 1;
var CLIPBOARDTYPE_IMAGES = 2;
var CLIPBOARDTYPE_FILES = 3;
var CLIPBOARDTYPE_URLS = 4;

// Customer registration
var CUSTOMERREGISTRATION_PROJECT = 10;
var CUSTOMERREGISTRATION_CLIENT = 20;
var CUSTOMERREGISTRATION_REPAIR = 30;
var CUSTOMERREGISTRATION_ARCHIVE = 40;
var PROJECT_SIGNMODE_NORMAL = 0;
var PROJECT_SIGNMODE_DIE = 1;

// Project read filter
var ProjectState_All = -1;
var ProjectState_UnRead = 0;
var ProjectState_Readed = 1;

// Picture sources (image window)
var SOURCETYPE_OUTOFWINDOW = 0;
var SOURCETYPE_CLOUD = 1;
var SOURCETYPE_CHATROOM = 2;
var SOURCETYPE_MEMO = 3;
var SOURCETYPE_LIVE = 4;
var FileType_Image = 1;
var FileType_Other = 2;

// Logs and actions
var LOGTYPE_LOG = 1;
var LOGTYPE_LOGBROWSE = 2;
var LOGTYPE_UNREAD = 3;
var ACTIONTYPE_ADD = 1;
var ACTIONTYPE_MODIFY = 2;
var ACTIONTYPE_DELETE = 3;
var ACTIONTYPE_SIGN = 4;
var ACTIONTYPE_COMMENT = 5;
var ACTIONTYPE_THUMB = 6;
var ACTIONTYPE_READ = 7;
var ACTIONTYPE_SUBMITLIBRARY = 8;
var ACTIONTYPE_SENDWX = 9;
var ACTIONTYPE_SHAREWX = 10;

// Reminders
var BaseType_Memo = 1;
var BaseType_Live = 2;
var REMIND_MSG_TYPE_CONFIRM = 1;
var REMIND_MSG_TYPE_GOOD = 2;
var REMIND_MSG_TYPE_COMMENT = 3;
var REMIND_MSG_TYPE_REPLY_COMMENT = 4;
var REMIND_MSG_TYPE_UNCONFIRM = 5;
var REMIND_MSG_TYPE_PARTICIPANT = 6;
var REMIND_MSG_TYPE_RESPONSIBLE = 7;
var REMIND_MSG_TYPE_ACCEPT = 8;
var REMIND_MSG_TYPE_FINSIH = 9;
var REMIND_COMPANY = 0;
var REMIND_PROJECT = 1;

// Image loading
var IMAGESTATE_LOADERROR = -1;
var IMAGESTATE_DEFAULT = 0;
var IMAGESTATE_LOADING = 1;
var IMAGESTATE_LOADED = 2;

// Spaces
var SPACETYPE_DESIGNER = 1;
var SPACETYPE_COMPANY = 2;

// Container window page kinds
var WINDOWPAGE_CHATROOM = 1;
var WINDOWPAGE_PROJECT = 2;
var WINDOWPAGE_COMPAYN = 3;

// Company contacts
var COMPANYCONTACTTYPE_CONTACT = 21;
var COMPANYCONTACTTYPE_EXTCONTACT = 22;
var COMPANYCONTACTDISPLAYTYPE_DEPARTMEMT = 1;
var COMPANYCONTACTDISPLAYTYPE_MEMBER = 2;
var DEPARETTYPE_SUB_COMPANY = 1;
var DEPARETTYPE_DEPARTMENT = 2;

// Defined-dictionary sources
var DEFINEDDICTIONARYSOURCETYPE_STYLE = 1;
var DEFINEDDICTIONARYSOURCETYPE_HOUSE = 2;
var DEFINEDDICTIONARYSOURCETYPE_SPACE = 3;
var DEFINEDDICTIONARYSOURCETYPE_DESIGNTEAM = 4;
var DEFINEDDICTIONARYSOURCETYPE_CONSTRUCTIONTEAM = 5;
var DEFINEDDICTIONARYSOURCETYPE_REGISTERPROJECT = 6;

// Construction-node libraries
var LibType_System = 1;
var LibType_Company = 2;

// Colours
var COLOR_TRANSPARENT = "transparent";
var COLOR_WHITE = "white";
var COLOR_GROUP_DEFAULT = "#E0F0F0";
var COLOR_PROJECTGROUP_DEFAULT = "#EFF3F7";
var COLOR_GROUP_HOVERED = "#EEF7FD";
var COLOR_GROUP_CLICKED = "#DFEFFB";
var COLOR_PEER_HOVERED = "#eef6fd";
var COLOR_PEER_CLICKED = "#e4f0fc";
var COLOR_CHATVIEW_TOP = "#b5daf6";
var COLOR_SIGNTEXT_HOVERED = "#FFFFE0";
var COLOR_SIGNTEXT_FONT = "#8B8989";
var COLOR_TITLE_FROM = "#BDC7D0";
var COLOR_TITLE_TO = "#E7E5E4";
var COLOR_OBJECT_BORDER = "#B2B2B2";
var COLOR_OBJECT_BORDER_2 = "#E2E2E2";
var COLOR_OBJECT_BORDER_HOVERED = "#19578B";
var COLOR_OBJECT_BORDER_GRAY = "#C9C9C9";
var COLOR_TEXT_DISABLE = "#7F7F7F";
var COLOR_BOTTOM = "#E5EDF6";
var COLOR_THEME_SEPARATOR = "#DBDBDB";
var COLOR_THEME_TITLE = "#288ADD";
var COLOR_THEME_CONTENT = "#FAFAFA";
var COLOR_THEME_MAINPANELCONTENT = "#FCFCFC";
var COLOR_THEME_BUTTONAREA = "#D4E8F8";
var COLOR_CHATROOM_CURRENTCLICKED = "#61a7e3";
var COLOR_CHATROOM_HOVERED = "#469de7";
var COLOR_DIALOG_BUTTON_COLSE_BACKGROUND = "#D44027";
var COLOR_DIALOG_BUTTON_OTHER_BACKGROUND = "#489BE2";
var COLOR_TEXT_DEFAULT = "black";
var COLOR_PLACEHOLDERTEXT = "#A1A1A1";
var COLOR_FACEIMG = "#00FFFF";
var COLOR_LINKTEXT = "#5C7894";
var COLOR_CHATROOM_GRADIENT_START = "#EFF2F8";
var COLOR_CHATROOM_GRADIENT_END = "#BED8F2";
var COLOR_CHATROOM_GRADIENT_SEPARATOR = "#BCCDE0";
var COLOR_ALTERNATE_BKG = "#F5F5F5";
var COLOR_CLOUD_CLICKED = "#B0C7EF";
var CLN_BLUE = "#2576e2";
