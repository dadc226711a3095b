# FindJNI finds the JDK that JAVA_HOME names, or one in a few fixed folders that Debian's JDKs are not in. Where JAVA_HOME
# is set neither here nor in the environment, orvalis_java_home sets it to the JDK whose javac is on the path.
macro(orvalis_java_home)
  if(NOT DEFINED ENV{JAVA_HOME} AND NOT JAVA_HOME)
    find_program(Java_JAVAC_EXECUTABLE javac)
    if(Java_JAVAC_EXECUTABLE)
      file(REAL_PATH "${Java_JAVAC_EXECUTABLE}" _orvalis_javac)
      cmake_path(GET _orvalis_javac PARENT_PATH _orvalis_javac)
      cmake_path(GET _orvalis_javac PARENT_PATH JAVA_HOME)
    endif()
  endif()
endmacro()
