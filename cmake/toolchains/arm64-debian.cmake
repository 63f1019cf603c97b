# Debian's arm64 port (Raspberry Pi OS 64-bit among its derivatives): Debian's cross
# compiler, the target's libraries installed beside this machine's by multiarch
# (qt6-base-dev:arm64 and the rest, in /usr/lib/aarch64-linux-gnu), and Qt's code generators
# (moc, uic, rcc) run from this machine's Qt. The programs are dynamic, as the .deb ships
# them, and run here under qemu-aarch64, which finds the arm64 loader and libraries in /.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /)
set(QT_HOST_PATH /usr)
# pkgconf's cross personality: the .pc files of the arm64 folder, not this machine's.
set(PKG_CONFIG_EXECUTABLE aarch64-linux-gnu-pkg-config)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE arm64)
