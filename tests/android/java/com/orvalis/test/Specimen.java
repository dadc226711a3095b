package com.orvalis.test;

import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.io.InputStream;

/** Objects of many classes at run time that share one name, each class defined by a loader of its own. */
public class Specimen {
  public Specimen() {}

  public String name() {
    return "specimen";
  }

  public static Object[] ofClassesApart(int count) throws Exception {
    final byte[] bytes = bytesOf(Specimen.class);
    Object[] made = new Object[count];
    for (int i = 0; i < count; ++i) {
      ClassLoader own = new ClassLoader(Specimen.class.getClassLoader()) {
        @Override
        protected Class<?> loadClass(String name, boolean resolve) throws ClassNotFoundException {
          if (!name.equals(Specimen.class.getName())) return super.loadClass(name, resolve);
          synchronized (getClassLoadingLock(name)) {
            Class<?> found = findLoadedClass(name);
            return found != null ? found : defineClass(name, bytes, 0, bytes.length);
          }
        }
      };
      made[i] = own.loadClass(Specimen.class.getName()).getConstructor().newInstance();
    }
    return made;
  }

  private static byte[] bytesOf(Class<?> type) throws IOException {
    try (InputStream in = type.getResourceAsStream(type.getSimpleName() + ".class")) {
      ByteArrayOutputStream out = new ByteArrayOutputStream();
      byte[] buffer = new byte[4096];
      for (int read; (read = in.read(buffer)) > 0; ) out.write(buffer, 0, read);
      return out.toByteArray();
    }
  }
}
