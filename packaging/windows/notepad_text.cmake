# Copies a UTF-8 text with CR LF line ends and a byte order mark, as Notepad
# and other Windows editors expect a text to be.
# Run as: cmake -DINPUT=in.txt -DOUTPUT=out.txt -P notepad_text.cmake
cmake_policy(VERSION 3.25)
file(READ "${INPUT}" text)
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
string(ASCII 239 187 191 byte_order_mark)
file(WRITE "${OUTPUT}" "${byte_order_mark}${text}")
