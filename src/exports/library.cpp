// libvok.so: the library's routines come from its static core; this unit only anchors the shared object.
