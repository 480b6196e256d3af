// The ids of the module's resources. The resource compiler reads this file too, hence the macros.
#pragma once

#define IDS_MODULE_NAME 100

#define IDR_MODULE 101
#define IDB_SCREEN_CAPTURE 102
#define IDR_SCREEN_CAPTURE 103
#define IDB_UPLOAD_ITEM 104
#define IDR_UPLOAD_ITEM 105
#define IDB_UPLOAD_MANAGER 106
#define IDR_UPLOAD_MANAGER 107

#define IDD_CATCH_SCREEN 108
#define IDD_CLIP_BAR 109
#define IDC_CAPTURE_ARROW 201
#define IDR_SKIN 202
