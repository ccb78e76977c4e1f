# Makes the intro video: the app's name over a bright sky, fading in with a flower above it.
# Run as: cmake -DFFMPEG=... -DFONT=... -DBLOOM=... -DOUTPUT=... -P make_intro.cmake
foreach(var FFMPEG FONT BLOOM OUTPUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "make_intro.cmake: ${var} is not set")
  endif()
endforeach()

set(seconds 3)
# Every animation of the clip is over by this time (the flower's fade ends at 1.1 s); the pictures
# after it are all alike, and only the last of them is kept, with its time, so that the player
# shows the still ending once instead of decoding and drawing it thirty times a second.
set(animated_until 1.15)
math(EXPR last_frame "${seconds} * 30 - 1")
# Sky blue at the top to a warm pale yellow at the bottom, easing into the yellow. The ramp is
# computed on a small frame and scaled up smoothly, which is much cheaper than per pixel.
set(ramp "(Y/63)*(0.45+0.55*Y/63)")
set(sky "color=c=black:s=8x64:r=30:d=${seconds},format=gbrp,geq=r='79+176*${ramp}':g='195+46*${ramp}':b='255-71*${ramp}',scale=1136:640:flags=bicubic")
set(title "drawtext=fontfile='${FONT}':text=Wordbloom:fontsize=168:fontcolor=white:borderw=10:bordercolor=0xFF7A59:shadowcolor=0x00000040:shadowx=0:shadowy=8:alpha='min(1,max(0,(t-0.3)/0.7))':x=(w-text_w)/2:y=(h-text_h)/2+70")
# VP9 in MP4: the app decodes it with the codec library alone, which needs no other library.
# Semicolons separate the graph's chains; they stay inside quoted arguments, and the graph goes to
# ffmpeg as a file so that no list or shell handling can split it.
string(CONCAT graph
  "${sky},format=rgba[sky];"
  "[0:v]format=rgba,scale=200:200:flags=lanczos,fade=t=in:st=0.5:d=0.6:alpha=1[bloom];"
  "[sky][bloom]overlay=x=(W-w)/2:y=H/2-260:format=auto[with_bloom];"
  "[with_bloom]${title},fade=t=in:st=0:d=0.8:color=white,"
  "select='lt(t,${animated_until})+eq(n,${last_frame})',setsar=1,format=yuv420p[out]")

get_filename_component(dir "${OUTPUT}" DIRECTORY)
file(MAKE_DIRECTORY "${dir}")
set(partial "${OUTPUT}.partial.mp4")
set(graph_file "${OUTPUT}.filtergraph")
file(WRITE "${graph_file}" "${graph}")
execute_process(
  COMMAND "${FFMPEG}" -hide_banner -loglevel error -y
    -loop 1 -framerate 30 -t ${seconds} -i "${BLOOM}"
    -filter_complex_script "${graph_file}" -map "[out]"
    -t ${seconds} -fps_mode vfr -c:v libvpx-vp9 -crf 30 -b:v 0 -deadline good -cpu-used 2 -row-mt 1
    -pix_fmt yuv420p -movflags +faststart -an
    "${partial}"
  RESULT_VARIABLE result)
file(REMOVE "${graph_file}")
if(NOT result EQUAL 0)
  file(REMOVE "${partial}")
  message(FATAL_ERROR "make_intro.cmake: ffmpeg failed (${result})")
endif()
file(RENAME "${partial}" "${OUTPUT}")
