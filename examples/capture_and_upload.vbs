' Lets the user capture a piece of the screen, and uploads the picture.
'
' usage: %windir%\SysWOW64\cscript capture_and_upload.vbs HOST:PORT /request/uri
Set capture = CreateObject("ZarnFileControl.ScreenCapture")
result = capture.DoScreenCapture("")
If result <> 1 And result <> 3 Then WScript.Quit
WScript.Echo "Saved: " & capture.getTargetPath()

Set item = CreateObject("ZarnFileControl.UploadManager").Upload()
item.StartWithoutDialog WScript.Arguments(0), capture.getTargetPath(), WScript.Arguments(1)

' A connection that fails is never reported, so the wait has a limit.
deadline = DateAdd("s", 30, Now)
Do While item.HttpReault = "" And Now < deadline
  Pause
Loop
WScript.Echo item.HttpReault
If item.HttpReault = "" Then WScript.Quit 1

Sub Pause
  On Error Resume Next ' Wine's script host has no Sleep.
  WScript.Sleep 100
End Sub
